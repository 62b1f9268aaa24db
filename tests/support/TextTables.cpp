/*
 * Turns a map of keys and translations into one JSON table per language. Position ties name, file
 * and word together, so both arrays must keep the same order.
 */
#include "support/TextTables.h"

#include <nlohmann/json.hpp>

namespace testing_support {

const char* const kLanguageNames[5] = {"English", "繁體中文", "简体中文", "日本語", "한국어"};
const char* const kTableFiles[5] = {"texts/en.json", "texts/zh-Hant.json", "texts/zh-Hans.json",
                                    "texts/ja.json", "texts/ko.json"};

void WriteTextTables(const TempContent& content, const TableTexts& texts) {
    for (size_t i = 0; i < std::size(kTableFiles); ++i) {
        nlohmann::json table = {{"language", kLanguageNames[i]},
                                {"texts", nlohmann::json::object()}};
        // The words {"Play", "", "开始"} reach only the English and Simplified Chinese tables. A
        // table without words is still written, with an empty "texts" object.
        for (const auto& [key, words] : texts)
            if (i < words.size() && !words[i].empty()) table["texts"][key] = words[i];
        content.Write(kTableFiles[i], table.dump(2));
    }
}

}  // namespace testing_support
