# Checks that the lower game layers include nothing above them: the level format uses only itself and the engine's
# record machinery (JSON records, maths, logging), so the tools can link it alone; the puzzle uses the level format,
# its seams, and the rooms it calls for sound, popups, scene changes and the save (sound, frontend, profile,
# services, the ad manager), never the builder, skins, features, scenes, app or tools; those rooms in turn never reach the puzzle.
# The automation state record uses only the standard library, so the tools read it without the game.
# Run: cmake -DROOT=<repository> -P tests/layout/check_includes.cmake (fails, listing every include out of bounds).

if(NOT ROOT)
  message(FATAL_ERROR "check_includes: pass -DROOT=<repository>")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

# room folder | the include prefixes it may use, comma-separated. A room marked "?" may be absent from the tree.
set(rules
  "game/level_format|game/level_format/,engine/json/,engine/core/math.h,engine/core/log.h"
  "game/automation_state|game/automation_state/"
  "game/puzzle|game/level_format/,game/puzzle/,game/seams/,game/sound/,game/frontend/,game/profile/,game/services/,game/ads/,engine/"
  "?game/frontend|game/frontend/,game/profile/,game/services/,game/sound/,engine/"
  "?game/profile|game/profile/,game/services/,engine/"
  "?game/services|game/services/,game/ads/,game/profile/,engine/"
  "?game/sound|game/sound/,engine/"
  "?game/events|game/events/,game/frontend/,game/profile/,game/services/,game/ads/,engine/"
  "?game/challenge|game/challenge/,game/level_format/,game/events/,game/features/,game/frontend/,game/profile/,game/services/,game/ads/,game/seams/,game/sound/,engine/"
  "?game/purchase_link|game/purchase_link/,engine/"
  "?game/daily_quests|game/daily_quests/,game/frontend/,game/profile/,game/services/,engine/"
  "?game/daily_rewards|game/daily_rewards/,game/daily_quests/,game/frontend/,game/profile/,game/ads/,game/services/,engine/"
  "?game/lucky_spin|game/lucky_spin/,game/frontend/,game/profile/,game/purchase_link/,engine/"
  "?game/spring_treasure|game/spring_treasure/,game/frontend/,game/profile/,game/purchase_link/,engine/"
  "?game/win_streak|game/win_streak/,game/frontend/,game/profile/,engine/")

set(problems "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 room)
  list(GET parts 1 allowed)
  set(optional FALSE)
  if(room MATCHES "^\\?")
    string(SUBSTRING "${room}" 1 -1 room)
    set(optional TRUE)
  endif()
  string(REPLACE "," ", " shown "${allowed}")
  string(REPLACE "," ";" allowed "${allowed}")
  if(NOT IS_DIRECTORY "${ROOT}/${room}")
    if(NOT optional)
      list(APPEND problems "${room}/ is missing")
    endif()
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${room}/*.h" "${ROOT}/${room}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" path "${line}")
      set(ok FALSE)
      foreach(prefix IN LISTS allowed)
        string(FIND "${path}" "${prefix}" at)
        if(at EQUAL 0)
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        list(APPEND problems "${source} includes \"${path}\" (${room}/ may include only ${shown})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems count)
  string(REPLACE ";" "\n  " text "${problems}")
  message(FATAL_ERROR "check_includes: ${count} include(s) point up or out of bounds:\n  ${text}")
endif()
message(STATUS "check_includes: the level format, the puzzle and the rooms below it include nothing above them")
