#pragma once
// ReceiptVerifier: a second opinion on a purchase before it is granted. The embedded game needs none (the receipt's
// signature is checked on the device); with a verification server set, HttpReceiptVerifier asks it.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/purchases/purchase_store.h"

namespace game {

class ReceiptVerifier {
 public:
  virtual ~ReceiptVerifier() = default;
  /// `valid` false with a reason when the purchase must not be granted now.
  using Done = std::function<void(bool valid, const std::string& why)>;
  /// Answers on the main thread, in a later frame.
  virtual void Verify(const StorePurchase& purchase, Done done) = 0;
};

/// POSTs {"productId","transactionId","receipt"} to the server; only an answer of 2xx with {"valid":true} grants.
/// Anything else (refusal, error status, timeout, unreadable answer) leaves the purchase with the store, to be
/// delivered and checked again at the next start.
class HttpReceiptVerifier : public ReceiptVerifier {
 public:
  HttpReceiptVerifier(std::string url, double timeoutSeconds);
  /// Waits for the checks under way (each is bounded by the timeout); their answers are dropped.
  ~HttpReceiptVerifier() override;
  void Verify(const StorePurchase& purchase, Done done) override;

  /// The verdict of one server answer (pure, for tests).
  static bool ReadAnswer(int status, const std::string& body, const std::string& error, std::string& why);

 private:
  std::string m_url;
  double m_timeout;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  std::vector<std::thread> m_threads;
};

}  // namespace game
