/*
 * Holds the journal that recorders append to, and registers Recorder as a component with its label
 * and two ping operations reflected.
 */
#include "support/Recorder.h"

#include "engine/data/Reflect.h"

namespace testing_support {

// Built on first call; entries stay for the process's life unless a caller clears them.
std::vector<std::string>& Recorder::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

namespace {
void ReflectRecorder(engine::TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label);
    t.Operation("Ping", &Recorder::Ping);
    t.Operation("PingWith", &Recorder::PingWith);
}
const engine::Registrar<Recorder> kRecorder("Recorder", engine::TypeKind::Component,
                                            &ReflectRecorder);
}  // namespace

}  // namespace testing_support
