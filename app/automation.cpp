/*
 * Runs a command session over a pair of streams: each non-blank line is parsed, its "cmd" is
 * looked up in a shared table of handlers, and the result goes back as one line of JSON. Handlers
 * must be registered before their command arrives. They read their arguments through the typed
 * getters, whose exceptions the dispatcher turns into error answers, so a bad argument fails one
 * command and the session goes on.
 */
#include "app/automation.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/core/log.h"

namespace app {
namespace {
// Shared by the whole process and not reset here: once set, a later Serve returns without reading.
bool g_quit = false;
}

std::map<std::string, Automation::Handler>& Automation::Table() {
  // Built on first use, so registering works even during static initialization.
  static std::map<std::string, Handler> t;
  return t;
}

// A second registration under the same name replaces the first. The engine and game commands both
// register "scene", so the one registered last serves it.
void Automation::Register(const std::string& name, Handler handler) { Table()[name] = std::move(handler); }
bool Automation::Has(const std::string& name) { return Table().count(name) > 0; }
bool Automation::quitRequested() { return g_quit; }

std::string Automation::HandleLine(const std::string& line) {
  engine::Json answer = engine::Json::object();
  auto fail = [&](const std::string& why) {
    engine::Json a = engine::Json::object();
    a["ok"] = false;
    a["error"] = why;
    return engine::JsonDump(a);
  };
  auto parsed = engine::JsonParse(line, "automation command");
  if (!parsed.Ok()) return fail("malformed command: not a JSON object");
  const engine::Json& cmd = parsed.Value();
  if (!cmd.is_object()) return fail("malformed command: not a JSON object");
  auto it = cmd.find("cmd");
  if (it == cmd.end() || !it->is_string()) return fail("missing \"cmd\"");
  std::string name = it->get<std::string>();
  // Handled ahead of the table, so a handler registered as "quit" would not run.
  if (name == "quit") {
    g_quit = true;
    engine::Json a = engine::Json::object();
    a["ok"] = true;
    return engine::JsonDump(a);
  }
  auto h = Table().find(name);
  if (h == Table().end()) return fail("unknown command '" + name + "'");
  try {
    // The handler fills a separate object, so whatever it wrote before throwing is dropped and the
    // error answer carries only "ok" and "error".
    engine::Json body = engine::Json::object();
    h->second(cmd, body);
    engine::Json a = engine::Json::object();
    a["ok"] = true;
    for (auto& [k, v] : body.items()) a[k] = v;
    return engine::JsonDump(a);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

void Automation::Serve(std::istream& in, std::ostream& out) {
  std::string line;
  // The flag is tested before reading: after "quit" is answered, the loop ends without waiting for
  // another line.
  while (!g_quit && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    out << HandleLine(line) << '\n';
    // A client on a pipe waits for this answer before sending more; left in the buffer, it would
    // stall both sides.
    out.flush();
  }
}

double Automation::Number(const engine::Json& command, const char* key) {
  auto it = command.find(key);
  if (it == command.end() || !it->is_number()) throw AutomationError(std::string("\"") + key + "\" must be a number");
  double v = it->get<double>();
  if (!std::isfinite(v)) throw AutomationError(std::string("\"") + key + "\" must be finite");
  return v;
}

double Automation::NumberOr(const engine::Json& command, const char* key, double fallback) {
  // The fallback covers only a missing key; a present value of the wrong type, null included,
  // still throws.
  return command.contains(key) ? Number(command, key) : fallback;
}

namespace {
std::string Shown(double v) {
  std::ostringstream s;
  // With the default precision of 6, a limit of 1000000 would read "1e+06" in the message.
  s.precision(17);
  s << v;
  return s.str();
}
}  // namespace

double Automation::Number(const engine::Json& command, const char* key, double min, double max) {
  double v = Number(command, key);
  if (v < min || v > max)
    throw AutomationError(std::string("\"") + key + "\" must be from " + Shown(min) + " to " + Shown(max));
  return v;
}

int64_t Automation::Integer(const engine::Json& command, const char* key, int64_t min, int64_t max) {
  auto it = command.find(key);
  if (it == command.end() || !it->is_number()) throw AutomationError(std::string("\"") + key + "\" must be a number");
  double v = it->get<double>();
  // The test is on the value, not the spelling: 3.0 passes as 3, 1.5 differs from its floor 1 and
  // is refused.
  if (!std::isfinite(v) || v != std::floor(v))
    throw AutomationError(std::string("\"") + key + "\" must be a whole number");
  // Compared as doubles first: a value past int64 would be undefined to convert.
  if (v < static_cast<double>(min) || v > static_cast<double>(max))
    throw AutomationError(std::string("\"") + key + "\" must be from " + std::to_string(min) + " to " +
                          std::to_string(max));
  return static_cast<int64_t>(v);
}

int64_t Automation::IntegerOr(const engine::Json& command, const char* key, int64_t min, int64_t max,
                              int64_t fallback) {
  // The fallback is not held to the range, so it can mark absence: "step" allows frames from 0 and
  // passes -1.
  return command.contains(key) ? Integer(command, key, min, max) : fallback;
}

std::string Automation::String(const engine::Json& command, const char* key) {
  auto it = command.find(key);
  if (it == command.end() || !it->is_string()) throw AutomationError(std::string("\"") + key + "\" must be a string");
  return it->get<std::string>();
}

}  // namespace app
