// Where a web view may go: http and https addresses, and file:// addresses of
// pages copied to the data folder in this run. Everything else (other files,
// custom schemes, data: and javascript: addresses) is refused.
#pragma once

#include <string>

namespace engine {

struct WebNavigation {
    // Empty when the view may follow `url`; otherwise why not, in a sentence.
    static std::string Refusal(const std::string& url);
    // http:// or https://, in any case.
    static bool IsWebAddress(const std::string& url);
};

}  // namespace engine
