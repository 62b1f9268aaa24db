// Which of the two stored volumes an audio source follows.
#pragma once

namespace Quillon::Dunmere {

enum class AudioType { Music = 0, Sound = 1 };

}  // namespace Quillon::Dunmere
