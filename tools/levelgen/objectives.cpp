// The levels' objectives: what is new in each level, said the way the objective dialog says it.
#include "tools/levelgen/objectives.h"

namespace levelgen {

// Holds the objective texts in level order, so index 0 is level 1 and index 9 is level 10. The
// list is built on the first call and lives until the program ends, so callers may keep the
// reference. Neighbouring literals join into one string and only a comma ends an entry: dropping
// one would merge two levels and shift all later texts. Figures such as the three minutes of fuel
// are plain words, not computed from a plan.
const std::vector<std::string>& levelObjectives() {
    static const std::vector<std::string> texts = {
        "Stop inside the station, open the door and wait while the passengers board. Drop them off at the next "
        "station before the fuel runs out.",
        "Slow down where the signs tell you, wait at the check post until the barrier lifts, and fill up at the "
        "pump if the fuel runs low.",
        "Rain and an army patrol ahead: drive gently in the wet, stop at the army post, and let the armed man "
        "cross the road.",
        "The stations lie on the branch: take it at the traffic lights and stop at red. The main road ends in the "
        "river.",
        "A long road with a railway crossing: when the train comes, stop short of the rails and let it pass.",
        "Through the storm to the crossroads: wait for green, mind the traffic and take the branch to the last "
        "stop.",
        "Two army posts and two armed men on the road: stop for each of them and keep your passengers safe.",
        "Stop with the bus over each bay under the blinking arrows and wait while the people there board and pay. "
        "With everybody aboard, park in the last bay to let them off.",
        "Only three minutes of fuel: keep moving, and stop at the pump halfway if you need it.",
        "Everything at once: lights, traffic, a train, the weather and the branch to the last stop.",
    };
    return texts;
}

}  // namespace levelgen
