// The frame's input as the player's states read it, and the seam it reaches the
// player through: the input manager publishes every change, each bound player keeps it.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"

namespace Quillon::Dunmere {

struct PlayerInput {
    // The finger is down on the click panel.
    bool held = false;
    // The one frame of the press.
    bool pressed = false;
    // The one frame of the release.
    bool released = false;
    // The press is a drag (or the flag key is held): its release cancels a charge.
    bool drag = false;

    bool operator==(const PlayerInput&) const = default;
};

class IPlayerInputReceiver {
public:
    // Called whenever the input changes, at the very point of the frame it changes, so
    // a state reading it sees what the source holds at that moment.
    virtual void ReceiveInput(const PlayerInput& input) = 0;

    // The source's side. Publish hands `input` to every bound receiver and keeps it for
    // those bound later; Withdraw is the source leaving, after which no one is pressing.
    static void Publish(const PlayerInput& input) {
        Channel& channel = CurrentChannel();
        channel.latest = input;
        channel.sourceBound = true;
        for (IPlayerInputReceiver* receiver : channel.receivers) receiver->ReceiveInput(input);
    }
    static void Withdraw() {
        Publish({});
        CurrentChannel().sourceBound = false;
    }
    static bool SourceBound() { return CurrentChannel().sourceBound; }

protected:
    IPlayerInputReceiver() = default;
    virtual ~IPlayerInputReceiver() { ReleaseCurrent(this); }
    // A receiver bound mid-press starts from what the source holds now.
    static void BindCurrent(IPlayerInputReceiver* receiver) {
        Channel& channel = CurrentChannel();
        if (std::find(channel.receivers.begin(), channel.receivers.end(), receiver) ==
            channel.receivers.end())
            channel.receivers.push_back(receiver);
        receiver->ReceiveInput(channel.latest);
    }
    static void ReleaseCurrent(const IPlayerInputReceiver* receiver) {
        std::erase(CurrentChannel().receivers, receiver);
    }

private:
    struct Channel {
        std::vector<IPlayerInputReceiver*> receivers;
        PlayerInput latest;
        bool sourceBound = false;
    };
    // Per runtime, so a second game in the process has its own players and input.
    static Channel& CurrentChannel() { return engine::RunLocal<Channel, IPlayerInputReceiver>(); }
};

}  // namespace Quillon::Dunmere
