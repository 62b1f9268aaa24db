// The game's own five interface languages; every per-language list of the
// game (texts, sprites, level subtitles) is indexed by this value.
#pragma once

namespace Quillon::Dunmere {

enum class SystemLanguage { English = 0, 繁體中文 = 1, 简体中文 = 2, 日本語 = 3, 한국어 = 4 };

inline constexpr int SystemLanguageCount = 5;

}  // namespace Quillon::Dunmere
