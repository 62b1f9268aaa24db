/*
 * Opens web, mail and local file links by starting a desktop program, or a browser tab under
 * Emscripten. Open and OpenLocalFile check what they are given and turn it into a link, and Spawn
 * starts the program without waiting for it. Each started child is kept in the runtime's running
 * list until ReapFinished, which also runs before each new launch, or WaitForAll collects its exit
 * status and logs a failure.
 */
#include "engine/services/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/Runtime.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace engine {
namespace {

struct Launch {
    pid_t pid;
    std::string link;
};

// Each run has its own opener settings and its own children to reap.
struct OpenerState : RuntimeModule {
    std::string program = "xdg-open";
    bool launching = true;
    std::vector<Launch> running;
};

OpenerState& state() {
    return Runtime::CurrentModule<OpenerState>();
}

// The prefix must be lower case, since only the text is lowered. The cast matters because tolower
// is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool HasControlCharacter(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

// A file path as a file:// link: bytes outside the unreserved set and "/" are percent-encoded.
std::string FileLink(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string link = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            link += static_cast<char>(c);
        } else {
            link += '%';
            link += hex[c >> 4];
            link += hex[c & 15];
        }
    }
    return link;
}

bool IsMailField(std::string_view field, std::string_view name) {
    // The '=' must follow the name directly, so "subjects=" is no subject; the size test keeps
    // that index in range.
    return field.size() > name.size() && field[name.size()] == '=' && StartsWithNoCase(field, name);
}

// A mail link keeps its address and the first subject and body, each as it came: other
// fields (attach, cc, bcc, headers of any name) would let a link make the mail program
// attach a file or write to someone the player never sees.
std::string MailLink(const std::string& link) {
    // For example "mailto:A?cc=C&subject=S&body=B" becomes "mailto:A?subject=S&body=B", and "cc"
    // is logged as left out. A fragment is cut off before the fields are split.
    const std::string_view whole(link);
    const std::string_view withoutFragment = whole.substr(0, whole.find('#'));
    const size_t question = withoutFragment.find('?');
    std::string kept(withoutFragment.substr(0, question));
    if (question == std::string_view::npos) return kept;
    std::string_view fields = withoutFragment.substr(question + 1);
    bool subject = false, body = false;
    std::string left;
    char separator = '?';
    while (!fields.empty()) {
        const size_t amp = fields.find('&');
        const std::string_view field = fields.substr(0, amp);
        fields = amp == std::string_view::npos ? std::string_view() : fields.substr(amp + 1);
        // For a field of another name this refers to body, which does no harm: the next test
        // checks the name before it looks at seen.
        bool& seen = IsMailField(field, "subject") ? subject : body;
        if ((IsMailField(field, "subject") || IsMailField(field, "body")) && !seen) {
            seen = true;
            kept += separator;
            kept += field;
            separator = '&';
        } else if (!field.empty()) {
            // Only the field's name goes to the log, not its value. A repeated subject or body
            // lands here too.
            left += (left.empty() ? "" : ", ") + std::string(field.substr(0, field.find('=')));
        }
    }
    if (!left.empty())
        Debug::Log("Mail link: what is not its address, subject or body is left out (" +
                   LogText(left) + ")");
    return kept;
}

void Report(const Launch& launch, int status) {
    // waitpid is called without WUNTRACED, so a child that did not exit was ended by a signal.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    std::string how = WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                        : "signal " + std::to_string(WTERMSIG(status));
    Debug::LogError(state().program + " could not open " + launch.link + " (" + how + ")");
}

int ExitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// True means the link was handed over or launching is off, not that it was shown; a program that
// starts and then fails is reported when it is reaped.
bool Spawn(const std::string& link) {
    if (!state().launching) {
        Debug::Log("Not opening " + link + " outside the game: this run has no desktop");
        return true;
    }
#ifdef __EMSCRIPTEN__
    // The browser opens it in a new tab, which cannot reach back into the game's page
    // (with noopener the browser tells nothing back, so there is nothing to wait for).
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, link.c_str());
    return true;
#endif
    // Collecting finished children here keeps them from piling up as zombies while the game goes
    // on opening links.
    LinkOpener::ReapFinished();
    std::string program = state().program;
    // argv needs writable strings, hence the copies. The link travels as one argument with no
    // shell in between, so characters such as '&' keep their plain meaning.
    std::string argument = link;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so strerror takes rc and not errno.
    if (rc != 0) {
        Debug::LogError("Cannot open " + link + ": " + program + " did not start (" +
                        std::strerror(rc) + ")");
        return false;
    }
    state().running.push_back({pid, link});
    return true;
}

}  // namespace

bool LinkOpener::Open(const std::string& link) {
    // The scheme test also ensures that the argument cannot begin with '-' and be read as an
    // option by the program.
    bool allowed = StartsWithNoCase(link, "http://") || StartsWithNoCase(link, "https://") ||
                   StartsWithNoCase(link, "mailto:");
    if (!allowed || HasControlCharacter(link)) {
        Debug::LogError("Refusing to open '" + link + "': only http, https and mailto links open");
        return false;
    }
    return Spawn(StartsWithNoCase(link, "mailto:") ? MailLink(link) : link);
}

bool LinkOpener::OpenLocalFile(const std::string& path) {
    std::error_code error;
    if (path.empty() || path.front() != '/' || !std::filesystem::is_regular_file(path, error)) {
        Debug::LogError("Refusing to open '" + path + "': not an absolute path to a file");
        return false;
    }
    return Spawn(FileLink(path));
}

void LinkOpener::ReapFinished() {
    auto& running = state().running;
    for (auto it = running.begin(); it != running.end();) {
        int status = 0;
        // With WNOHANG a child still running gives 0, so it stays in the list for a later call.
        if (waitpid(it->pid, &status, WNOHANG) == it->pid) {
            Report(*it, status);
            it = running.erase(it);
        } else {
            ++it;
        }
    }
}

// Blocks until the listed children end. The codes follow launch order, with -1 for a child ended
// by a signal; those already reaped are not included.
std::vector<int> LinkOpener::WaitForAll() {
    std::vector<int> codes;
    for (const Launch& launch : state().running) {
        int status = 0;
        // A signal arriving in this process can interrupt the wait, which is then simply begun
        // again.
        while (waitpid(launch.pid, &status, 0) < 0 && errno == EINTR) {
        }
        Report(launch, status);
        codes.push_back(ExitCode(status));
    }
    state().running.clear();
    return codes;
}

void LinkOpener::SetLaunching(bool launching) {
    state().launching = launching;
}

void LinkOpener::SetProgram(const std::string& program) {
    state().program = program.empty() ? "xdg-open" : program;
}

const std::string& LinkOpener::program() {
    return state().program;
}

}  // namespace engine
