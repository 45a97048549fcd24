// The object tags the game reads and writes, beside the saved keys (saved_keys.h): scene files carry these
// texts, so every component spells them the same way.
#pragma once
#include <string_view>

namespace tags {

inline constexpr std::string_view Untagged = "Untagged";              ///< a trigger that has done its work
inline constexpr std::string_view Player = "Player";                  ///< the bus the player drives
inline constexpr std::string_view passenger = "passenger";            ///< a stop's waiting passengers
inline constexpr std::string_view inbuspassenger = "inbuspassenger";  ///< a passenger on board, until delivered
inline constexpr std::string_view parking = "parking";                ///< a station's stop zone
inline constexpr std::string_view pumpparking = "pumpparking";        ///< the fuel pump's stop zone
inline constexpr std::string_view park1 = "park1";                    ///< corners of a parking bay: park1..park4
inline constexpr std::string_view checkdirection = "checkdirection";  ///< the wrong-way warning zone
inline constexpr std::string_view water = "water";                    ///< a splash zone
inline constexpr std::string_view rain = "rain";                      ///< a rain zone
inline constexpr std::string_view checkpost = "checkpost";            ///< a barrier post
inline constexpr std::string_view checkpostarmy = "checkpostarmy";    ///< an army post with a saluting guard
inline constexpr std::string_view armedperson = "armedperson";        ///< a walker the bus must not hit
inline constexpr std::string_view speedwarning = "speedwarning";      ///< a speed-warning zone
inline constexpr std::string_view stopwarning = "stopwarning";        ///< a stop-warning zone
inline constexpr std::string_view over = "over";                      ///< a train part: touching it ends the level
inline constexpr std::string_view activetrain = "activetrain";        ///< a zone that sends a train over a crossing
inline constexpr std::string_view signal = "signal";                  ///< a traffic light ahead
inline constexpr std::string_view sigstop = "sigstop";                ///< a signal's stop line
inline constexpr std::string_view trafic = "trafic";                  ///< a traffic car

}  // namespace tags
