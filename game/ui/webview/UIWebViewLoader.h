// The loading sequence that the web view menu and its test screen share: a web
// view on a new scene object, its callbacks written to the log, then the page:
// a web address at once, or a local page after it and its picture and script
// are copied from the asset folder to the data folder, where they find each other.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/services/WebView.h"

namespace Quillon::Dunmere {

class UIWebViewLoader {
public:
    struct Page {
        std::string url;  // a web address, or a page name relative to the asset folder
        // Pixels of the 1080-wide layout the menus are drawn in; scaled to the screen.
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        // The pages' language as a BCP 47 tag; empty tells them none.
        std::string language;
        // Told every page message and error as well, when set.
        std::function<void(const std::string&)> status;
    };

    // The companions of a page, copied in this order; the page itself comes last.
    static constexpr const char* kExtensions[] = {".jpg", ".js", ".html"};
    // Sent to the page once it has loaded; its answer comes back as a page message.
    static constexpr const char* kUserAgentScript = "dunmere.post('ua=' + navigator.userAgent)";

    // Stores the new view in `view` (a field of the component running the sequence, which
    // ends with it); `owner` names that component in error lines.
    static engine::Sequence LoadSequence(std::string owner, Page page,
                                         engine::Ref<engine::WebView>* view);
    static std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);
    // The margin in screen pixels for `layoutPixels` of the 1080-wide layout.
    static int ScreenPixels(int layoutPixels);
    // The tag of the language the player chose, for the pages to follow.
    static std::string ChosenLanguage(const std::string& owner);

private:
    static engine::WebView* CreateView(const Page& page);
    // The bytes of `source`, fetched or read; false with an error line.
    static bool ReadSource(const std::string& owner, const std::string& source,
                           const std::vector<uint8_t>& fetched, std::vector<uint8_t>& bytes);
};

}  // namespace Quillon::Dunmere
