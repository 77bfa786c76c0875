/*
 * Tests the network by opening a TCP connection to one host and closing it without sending
 * anything. Check resolves the name, then tries the addresses in turn with non-blocking connects
 * until one is accepted or the deadline has passed. m_error keeps a reason for a failure and is
 * emptied on success.
 */
#include "game/services/tcp_reachability_probe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace game {

TcpReachabilityProbe::TcpReachabilityProbe(std::string host, int port, double timeoutSeconds)
    : m_host(std::move(host)), m_port(port), m_timeout(timeoutSeconds) {}

NetworkReachability TcpReachabilityProbe::Check() {
  using Clock = std::chrono::steady_clock;
  // One deadline is shared by the connection attempts: with 2 seconds, a first address that fails
  // after 1.5 leaves the second about 500 ms.
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(m_timeout));
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(m_port);
  if (const int rc = getaddrinfo(m_host.c_str(), port.c_str(), &hints, &found); rc != 0) {
    m_error = std::string("cannot resolve ") + m_host + ": " + gai_strerror(rc);
    return NetworkReachability::NotReachable;
  }
  // Stands when no attempt records something more exact.
  m_error = "no answer from " + m_host + ":" + port;
  bool reached = false;
  for (addrinfo* a = found; a && !reached; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd p{fd, POLLOUT, 0};
      rc = left > 0 ? ::poll(&p, 1, static_cast<int>(left)) : 0;
      // Writable only means the attempt has ended; SO_ERROR tells whether it was accepted or
      // refused.
      if (rc > 0) {
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
        rc = error == 0 ? 0 : -1;
        if (error != 0) m_error = m_host + ":" + port + ": " + std::strerror(error);
      } else {
        if (rc == 0) m_error = "timeout connecting to " + m_host + ":" + port;
        rc = -1;
      }
    } else if (rc != 0) {
      m_error = m_host + ":" + port + ": " + std::strerror(errno);
    }
    ::close(fd);
    reached = rc == 0;
    // Tested after reached is set, so a connection made right at the deadline still counts.
    if (Clock::now() >= deadline) break;
  }
  freeaddrinfo(found);
  if (reached) m_error.clear();
  return reached ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace game
