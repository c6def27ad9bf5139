#pragma once
// What drives a KAM session from the event loop, so nothing ever polls the link: the KAM's
// answers and a hang-up on the open port, and a pulled device coming back. The platform's
// event loop gives these notices; each platform implements this function.

#include <memory>

#include "core/kam_session.h"

namespace tarvik::watch {

// A watcher that is session's for as long as it lives (it sets itself as the session's
// watcher and takes itself off again when it goes). It needs no window.
std::unique_ptr<LinkWatcher> NewLinkWatch(KamSession& session);

}  // namespace tarvik::watch
