/*
 * Sends a purchase to the verification server from a worker thread and turns the answer into a
 * verdict with a reason. Verify copies all the thread needs into a request; the thread blocks in
 * Send, judges the response with ReadAnswer and queues the callback for the next frame, so done
 * never runs on the worker. The verifier and its queued callbacks share one alive flag, which the
 * destructor clears.
 */
#include "game/purchases/receipt_verifier.h"

#include "engine/json/json.h"
#include "game/services/execute_in_update.h"
#include "game/services/http_client.h"

namespace game {

HttpReceiptVerifier::HttpReceiptVerifier(std::string url, double timeoutSeconds)
    : m_url(std::move(url)), m_timeout(timeoutSeconds) {}

HttpReceiptVerifier::~HttpReceiptVerifier() {
  *m_alive = false;  // read on the main thread only, by the queued answers
  // Destroying a std::thread that is still joinable ends the program, so finished threads need
  // this join too.
  for (std::thread& t : m_threads)
    if (t.joinable()) t.join();
}

bool HttpReceiptVerifier::ReadAnswer(int status, const std::string& body, const std::string& error,
                                     std::string& why) {
  if (!error.empty()) {
    why = "the verification server could not be reached (" + error + ")";
    return false;
  }
  if (status < 200 || status >= 300) {
    why = "the verification server answered " + std::to_string(status);
    return false;
  }
  // With exceptions off, a malformed body parses to a discarded value, which the is_object test
  // below rejects.
  const engine::Json j = engine::Json::parse(body, nullptr, false);
  if (!j.is_object() || !j.contains("valid") || !j["valid"].is_boolean()) {
    why = "the verification server's answer does not read";
    return false;
  }
  if (!j["valid"].get<bool>()) {
    why = "the verification server refused it";
    if (j.contains("reason") && j["reason"].is_string()) why += " (" + j["reason"].get<std::string>() + ")";
    return false;
  }
  return true;
}

void HttpReceiptVerifier::Verify(const StorePurchase& purchase, Done done) {
  HttpRequest request;
  request.method = "POST";
  request.url = m_url;
  request.timeoutSeconds = m_timeout;
  request.maxBytes = 64 * 1024;
  request.body = engine::Json{{"productId", purchase.productId},
                              {"transactionId", purchase.transactionId},
                              {"receipt", purchase.receipt}}
                     .dump();
  // The flag is captured instead of this, because the queued answer may run after the verifier is
  // gone.
  std::shared_ptr<bool> alive = m_alive;
  m_threads.emplace_back([request, done, alive] {
    const HttpResponse response = HttpClient::Send(request);
    std::string why;
    const bool valid = ReadAnswer(response.status, response.body, response.error, why);
    ExecuteInUpdate::ExecuteInNextFrame([done, alive, valid, why] {
      if (*alive) done(valid, why);
    });
  });
}

}  // namespace game
