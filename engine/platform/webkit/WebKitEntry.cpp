// The web view module's one exported symbol; everything else in it is hidden.
#include <webkit2/webkit2.h>

#include "engine/platform/webkit/WebKitPlatform.h"

extern "C" __attribute__((visibility("default"))) engine::detail::WebKitNative* dunmere_webkit_open(
    int version, const engine::detail::WebKitHost* host) {
    using engine::detail::WebKitPlatform;
    if (version != engine::detail::kWebKitModuleVersion || !host) return nullptr;
    // Kept for the whole process: GTK cannot be shut down and started again.
    static WebKitPlatform* platform = nullptr;
    if (!platform) {
        platform = new WebKitPlatform(*host);
        host->log("Web views on WebKitGTK " + std::to_string(webkit_get_major_version()) + "." +
                  std::to_string(webkit_get_minor_version()) + "." +
                  std::to_string(webkit_get_micro_version()));
    }
    return platform;
}
