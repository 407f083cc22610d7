// SPDX-License-Identifier: MIT
#pragma once

// What a host tells a screen reader after a handler or a frame, the same for the window and the
// page: the spoken items that changed (at the scene's pace), what to say (at the spoken pace), and
// when to come back for what waits. A host only translates it into its own events.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "live/spoken_pace.h"
#include "live/spoken_scene.h"

namespace zelvora {

class LiveSession;

struct SpokenUpdate {
    std::vector<std::size_t> changed;  ///< indexes into the items
    std::optional<std::string> said;
    std::optional<std::int64_t> dueMs;  ///< the host's monotonic ms to follow again at, if anything waits
};

class SpokenUpdates {
public:
    /// After every handler and frame, with the host's monotonic milliseconds; `askSummary` for the
    /// summary key.
    SpokenUpdate follow(const LiveSession& live, std::int64_t realMs, bool askSummary = false);
    /// The language changed: said at once at the next follow, in the new language.
    void announceLanguage();
    [[nodiscard]] const SpokenScene& scene() const { return scene_; }

private:
    SpokenScene scene_;
    SpokenPace pace_;
};

}  // namespace zelvora
