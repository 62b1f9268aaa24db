// The checks HostileInputs() lists, one per kind of outside file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Quillon::Dunmere::Fuzz {

// These signatures must match HostileInput::run, since the table stores their addresses.
void RunScene(const uint8_t* data, size_t size);
void RunTemplate(const uint8_t* data, size_t size);
void RunAsset(const uint8_t* data, size_t size);
void RunShape(const uint8_t* data, size_t size);
void RunAnimator(const uint8_t* data, size_t size);
void RunTiledMap(const uint8_t* data, size_t size);
void RunScenario(const uint8_t* data, size_t size);
void RunCommandLine(const uint8_t* data, size_t size);
void RunPrefs(const uint8_t* data, size_t size);
// Returns early on a tape the parser rejects; traps if an accepted one reads back with different
// frame or event counts.
void RunReplay(const uint8_t* data, size_t size);

}  // namespace Quillon::Dunmere::Fuzz
