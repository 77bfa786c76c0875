#pragma once
// Routines: the scheduler of coroutines and invokes, driven by the frame loop (after component Update).

#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine/routine.h"

namespace engine {

class Component;

using RoutineHandle = uint64_t;
using InvokeHandle = uint64_t;

class Routines {
 public:
  /// Starts a routine: it runs at once up to its first wait, then resumes from the frame loop. It stops when the
  /// owner is destroyed or its object becomes inactive. owner may be null for a free-standing routine.
  static RoutineHandle Start(Component* owner, Routine routine);
  static void Stop(RoutineHandle handle);
  static void StopAll(Component* owner);
  static bool IsRunning(RoutineHandle handle);
  static size_t RunningCount();

  /// Calls fn once after delay seconds of game time (at the first frame update at or after that time).
  static InvokeHandle Invoke(Component* owner, float delay, std::function<void()> fn, std::string name = {});
  /// Calls fn after delay, then every rate seconds. With delay 0 the first call happens at once.
  static InvokeHandle InvokeRepeating(Component* owner, float delay, float rate, std::function<void()> fn,
                                      std::string name = {});
  static void CancelInvoke(InvokeHandle handle);
  /// Cancels the owner's invokes with this name (all of them when name is empty).
  static void CancelInvoke(Component* owner, const std::string& name = {});
  static bool IsInvoking(Component* owner, const std::string& name = {});

  /// Resumes due routines and fires due invokes; called by the loop's update phase.
  static void Tick();
  /// Drops everything (tests).
  static void Clear();
};

}  // namespace engine
