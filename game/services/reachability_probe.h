#pragma once
// ReachabilityProbe: how the connectivity check learns whether the network can be reached. The embedded one
// needs no network and always answers reachable; the TCP one connects to a configured host with a timeout.

#include <string>

namespace game {

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2
};

class ReachabilityProbe {
 public:
  virtual ~ReachabilityProbe() = default;
  /// One check; may block up to its own timeout, so it is called on a worker thread only.
  virtual NetworkReachability Check() = 0;
};

/// No network: the connection is taken as there (no host is configured to ask).
class EmbeddedReachabilityProbe : public ReachabilityProbe {
 public:
  NetworkReachability Check() override { return NetworkReachability::ReachableViaLocalAreaNetwork; }
};

}  // namespace game
