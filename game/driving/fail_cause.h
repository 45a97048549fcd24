// Why a level was lost, for the fail dialog's second line. The first line keeps the reason the rule that failed
// the level wrote (or the dialog's own text); this line names the cause in the player's words.
#pragma once
#include <string_view>

enum class FailCause { Unknown, Water, Train, ArmedPerson, StationPassed, TimeUp, Parking };

/// The fail dialog's cause line; empty for a fail that names no cause (scene data calling LevelFail).
constexpr std::string_view causeLine(FailCause cause) {
    switch (cause) {
        case FailCause::Water:
            return "Cause: the bus drove into water.";
        case FailCause::Train:
            return "Cause: the bus hit a train.";
        case FailCause::ArmedPerson:
            return "Cause: the bus ran down an armed person.";
        case FailCause::StationPassed:
            return "Cause: the bus passed a station without stopping in its bay.";
        case FailCause::TimeUp:
            return "Cause: the fuel ran out before the trip was done.";
        case FailCause::Parking:
            return "Cause: the bus crashed into a train while parking.";
        case FailCause::Unknown:
            break;
    }
    return "";
}
