#pragma once
// TcpReachabilityProbe: reachable when a TCP connection to host:port opens within the timeout. The host is
// resolved and connected to on the calling (worker) thread; the connect never outlasts the timeout.

#include <string>

#include "game/services/reachability_probe.h"

namespace game {

class TcpReachabilityProbe : public ReachabilityProbe {
 public:
  TcpReachabilityProbe(std::string host, int port, double timeoutSeconds);
  NetworkReachability Check() override;
  /// Why the last check found no connection ("" after a reachable one).
  const std::string& lastError() const { return m_error; }

 private:
  std::string m_host;
  int m_port;
  double m_timeout;
  std::string m_error;
};

}  // namespace game
