#pragma once
// The bar over a replay being watched: what plays and how fast, and the
// pause, speed and leave buttons. Built in the viewer's own runtime.

namespace kb {
class Runtime;
}
namespace kerbside {
class ReplayViewerControls;
}

namespace content {

/// Builds the bar and returns its controls.
kerbside::ReplayViewerControls& buildReplayViewer(kb::Runtime& rt);

}  // namespace content
