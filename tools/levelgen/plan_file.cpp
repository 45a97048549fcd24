// Reading level plan files. Each key is checked where it stands: a wrong kind of value, a key the format does not
// know and a missing one are reported at their JSON pointer, and the reader goes on, so a file shows all its faults.
#include "tools/levelgen/plan_file.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>

#include "engine/assets/regular_file.h"
#include "engine/scene/content_json.h"
#include "tools/levelgen/level_scene.h"

namespace levelgen {

namespace {

using engine::ContentPlace;
using engine::ContentProblem;
using engine::JsonValue;

// Turns a folder of numbered JSON plans into one level scene text, or into a list of located
// problems. levelSceneFromPlans drives it: readPlanFolder and readFreeDrivePlan load the files,
// readPlan parses each one through a Reader, and the plans go to levelSceneText together with the
// folder's planStamp. Problems are appended to a list that the caller owns and that is passed from
// step to step, while Reader::ok tells whether the plan being read had a fault. Reading checks the
// form of a plan; the placement rules come afterwards, through levelFault.
constexpr float kCarCut = 8;  // m a traffic block's loop cuts off each corner

// One Reader serves one plan. Its methods record a fault and return normally, so the keys after it
// are still checked. What they return may then be incomplete, which is why readPlan looks at `ok`
// before it hands out the plan.
class Reader {
public:
    explicit Reader(std::vector<ContentProblem>& problems) : problems_(problems) {}

    // `found` is null when the key is absent, and the message then says "found nothing".
    void bad(const ContentPlace& at, const JsonValue* found, const std::string& expected) {
        problems_.push_back(at.problem("found " + (found ? engine::describeJson(*found) : std::string("nothing")) +
                                       "; expected " + expected));
        ok = false;
    }

    /// Reports the keys of `v` outside `known`.
    void onlyKeys(const JsonValue& v, const ContentPlace& at, std::initializer_list<std::string_view> known) {
        for (const auto& m : v.members)
            if (std::find(known.begin(), known.end(), m.key) == known.end()) {
                std::string list;
                for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
                problems_.push_back(
                    (at / m.key).problem("unknown key \"" + std::string(m.key) + "\"; expected one of " + list));
                ok = false;
            }
    }

    // True does not mean that a value was read: an absent optional key also gives true and leaves
    // `out` untouched, so the default the caller put there stands.
    bool number(const JsonValue* v, const ContentPlace& at, float& out, bool required = true) {
        if (!v && !required) return true;
        if (v && v->toFloat(out)) return true;
        bad(at, v, "a number");
        return false;
    }

    void positive(const JsonValue* v, const ContentPlace& at, float& out) {
        // An absent key passes number() and leaves the default in `out`, which is then tested too.
        // A default of 0 therefore makes the key required, and a default of 3 makes it optional.
        // The negated comparison also refuses NaN, which `out <= 0` would let through.
        if (number(v, at, out, false) && !(out > 0)) bad(at, v, "a number above 0");
    }

    void text(const JsonValue* v, const ContentPlace& at, std::string& out, bool required = true) {
        if (!v && !required) return;
        // An empty text is a fault even for an optional key; leaving the value out means leaving
        // out the key.
        if (v && v->kind == JsonValue::Kind::String && !v->text.empty())
            out = v->text;
        else
            bad(at, v, "a non-empty text");
    }

    /// A list of [x, z] points, at least `fewest` of them.
    std::vector<glm::vec2> points(const JsonValue* v, const ContentPlace& at, size_t fewest) {
        std::vector<glm::vec2> out;
        if (!v || v->kind != JsonValue::Kind::Array || v->items.size() < fewest) {
            bad(at, v, "a list of at least " + std::to_string(fewest) + " points [x, z] in metres");
            return out;
        }
        // A bad point is reported at its own index and skipped, so the result can be shorter than
        // `fewest`. That list goes no further, because `ok` is false by then.
        for (size_t i = 0; i < v->items.size(); ++i) {
            const JsonValue& p = v->items[i];
            glm::vec2 xz;
            if (p.kind != JsonValue::Kind::Array || p.items.size() != 2 || !p.items[0].toFloat(xz.x) ||
                !p.items[1].toFloat(xz.y))
                bad(at / i, &p, "a point [x, z] in metres");
            else
                out.push_back(xz);
        }
        return out;
    }

    std::vector<Place> places(const JsonValue* v, const ContentPlace& at) {
        std::vector<Place> out;
        // An absent list means no places and is no fault.
        if (!v) return out;
        if (v->kind != JsonValue::Kind::Array) {
            bad(at, v, "a list of places { \"prefab\", \"name\", \"at\", \"side\" }");
            return out;
        }
        for (size_t i = 0; i < v->items.size(); ++i) {
            const JsonValue& p = v->items[i];
            const ContentPlace pat = at / i;
            if (p.kind != JsonValue::Kind::Object) {
                bad(pat, &p, "a place { \"prefab\", \"name\", \"at\", \"side\" }");
                continue;
            }
            onlyKeys(p, pat, {"prefab", "name", "at", "side"});
            Place place;
            // The JSON pointer stays with the place, so that a placement rule broken long after
            // parsing can still be reported at this item of the file.
            place.where = pat.path;
            text(p.get("prefab"), pat / "prefab", place.prefab);
            text(p.get("name"), pat / "name", place.name);
            number(p.get("at"), pat / "at", place.at);
            number(p.get("side"), pat / "side", place.side, false);
            // isKnownPrefab reads the first character, so an empty prefab must be stopped here.
            // text() has already reported it, and this test also avoids a second report.
            if (!place.prefab.empty() && !isKnownPrefab(place.prefab))
                bad(pat / "prefab", p.get("prefab"),
                    "a prefab under prefabs/ without \".json\" (\"road/station\", ...)");
            out.push_back(std::move(place));
        }
        return out;
    }

    std::vector<TrafficLoop> traffic(const JsonValue* v, const ContentPlace& at) {
        std::vector<TrafficLoop> out;
        if (!v) return out;
        if (v->kind != JsonValue::Kind::Array) {
            bad(at, v, "a list of traffic cars { \"name\", \"block\" or \"points\" }");
            return out;
        }
        for (size_t i = 0; i < v->items.size(); ++i) {
            const JsonValue& t = v->items[i];
            const ContentPlace tat = at / i;
            if (t.kind != JsonValue::Kind::Object) {
                bad(tat, &t, "a traffic car { \"name\", \"block\" or \"points\" }");
                continue;
            }
            onlyKeys(t, tat, {"name", "block", "points"});
            TrafficLoop loop;
            loop.where = tat.path;
            text(t.get("name"), tat / "name", loop.name);
            const JsonValue* block = t.get("block");
            const JsonValue* pts = t.get("points");
            // Exactly one of the two keys may be given; both together, or neither, end in the last
            // branch.
            if (block && !pts) {
                float b[4];
                bool fine = block->kind == JsonValue::Kind::Array && block->items.size() == 4;
                // `fine` ends the loop at the first item that is no number, and the size test
                // below reads `b` only when all four were filled.
                for (size_t k = 0; fine && k < 4; ++k) fine = block->items[k].toFloat(b[k]);
                // blockLoop takes 8 m off both ends of a side, so a side must be longer than 16 m.
                // For [0, 0, 40, 16] the depth is 16, not above 16, and the block is refused: both
                // points on its east side would be (40, 8). Corners given in the wrong order make
                // a negative difference and are refused too.
                if (fine && b[2] - b[0] > 2 * kCarCut && b[3] - b[1] > 2 * kCarCut)
                    loop.points = blockLoop(b[0], b[1], b[2], b[3]);
                else
                    bad(tat / "block", block, "[west x, south z, east x, north z] of a block over 16 m each way");
            } else if (pts && !block) {
                loop.points = points(pts, tat / "points", 1);
            } else {
                bad(tat, &t, "either \"block\" (the car goes round a block) or \"points\" (its eight waypoints)");
            }
            out.push_back(std::move(loop));
        }
        return out;
    }

    // Speaks for this plan alone. The problem list is shared and may already hold entries from
    // other files, so its size cannot answer the same question.
    bool ok = true;

private:
    static bool isKnownPrefab(const std::string& p) {
        // A path of names: no "..", no absolute path, no file ending; the scene loader checks the file itself.
        if (p.front() == '/' || p.find("..") != std::string::npos || p.find(".json") != std::string::npos) return false;
        // The parameter is unsigned because isalnum is undefined for the negative values that
        // bytes above 127 have in a signed char. "road/station" passes, while "road-station" fails
        // at the hyphen.
        return std::all_of(p.begin(), p.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '/'; });
    }

    std::vector<ContentProblem>& problems_;
};

bool readPlanBytes(const std::filesystem::path& content, const std::string& file, std::string& bytes,
                   std::vector<ContentProblem>& problems) {
    std::string why;
    if (engine::readRegularFile(content / file, bytes, why)) return true;
    problems.push_back({file, "/", "cannot read the plan: " + why});
    return false;
}

}  // namespace

std::vector<glm::vec2> blockLoop(float x0, float z0, float x1, float z1) {
    const float cut = kCarCut;
    // Two points on each side, starting on the z0 side and going round towards x1, then z1, then
    // x0. The block (0, 0, 40, 30) gives (8, 0), (32, 0), (40, 8), (40, 22), (32, 30), (8, 30),
    // (0, 22), (0, 8).
    return {{x0 + cut, z0}, {x1 - cut, z0}, {x1, z0 + cut}, {x1, z1 - cut},
            {x1 - cut, z1}, {x0 + cut, z1}, {x0, z1 - cut}, {x0, z0 + cut}};
}

std::optional<LevelPlan> readPlan(std::string_view bytes, const std::string& file,
                                  std::vector<ContentProblem>& problems, bool freeDrive) {
    engine::JsonDocument parsed;
    if (!engine::parseContentJson(bytes, file, parsed, problems)) return std::nullopt;
    const JsonValue& doc = parsed.root();
    Reader r(problems);
    const ContentPlace top{file, ""};
    if (doc.kind != JsonValue::Kind::Object) {
        r.bad(top, &doc, "a level plan { \"title\", \"road\", \"places\", ... }");
        return std::nullopt;
    }
    r.onlyKeys(doc, top,
               {"$schema", "title", "objective", "minutes", "start", "road", "loop", "places", "branch", "signals",
                "traffic", "parking"});
    LevelPlan plan;
    plan.file = file;
    r.text(doc.get("title"), top / "title", plan.title);
    r.text(doc.get("objective"), top / "objective", plan.objective, false);
    // Free drive has its own fuel, whatever a plan says.
    if (!freeDrive || doc.get("minutes")) r.positive(doc.get("minutes"), top / "minutes", plan.minutes);
    r.number(doc.get("start"), top / "start", plan.start, false);
    plan.road = r.points(doc.get("road"), top / "road", 2);
    if (const JsonValue* loop = doc.get("loop")) {
        if (loop->kind == JsonValue::Kind::Bool)
            plan.loop = loop->boolean;
        else
            r.bad(top / "loop", loop, "true (the road's last point joins its first) or false");
    }
    plan.places = r.places(doc.get("places"), top / "places");
    if (const JsonValue* b = doc.get("branch")) {
        const ContentPlace at = top / "branch";
        if (b->kind != JsonValue::Kind::Object) {
            r.bad(at, b, "a branch { \"from\", \"road\", \"places\" }");
        } else {
            r.onlyKeys(*b, at, {"from", "road", "places"});
            Branch branch;
            int from = -1;
            const JsonValue* f = b->get("from");
            if (!f || !f->toInt(from) || from < 0)
                r.bad(at / "from", f, "the number of the road's control point the branch leaves from (0 the first)");
            // `from` can still be -1 after a fault. Clamping it keeps the cast from wrapping round
            // to a huge index.
            branch.fromPoint = static_cast<size_t>(std::max(from, 0));
            // One point is enough here, where the road needs two, because the branch leaves from a
            // control point of the road.
            branch.points = r.points(b->get("road"), at / "road", 1);
            branch.places = r.places(b->get("places"), at / "places");
            plan.branch = std::move(branch);
        }
    }
    if (const JsonValue* s = doc.get("signals")) {
        const ContentPlace at = top / "signals";
        if (s->kind != JsonValue::Kind::Object) {
            r.bad(at, s, "traffic lights { \"green\", \"yellow\", \"red\", \"street\" }");
        } else {
            r.onlyKeys(*s, at, {"green", "yellow", "red", "street"});
            Signals signals;
            r.positive(s->get("green"), at / "green", signals.green);
            r.positive(s->get("yellow"), at / "yellow", signals.yellow);
            r.positive(s->get("red"), at / "red", signals.red);
            if (const JsonValue* street = s->get("street")) signals.street = r.points(street, at / "street", 1);
            plan.signals = std::move(signals);
        }
    }
    plan.traffic = r.traffic(doc.get("traffic"), top / "traffic");
    if (const JsonValue* p = doc.get("parking")) {
        const ContentPlace at = top / "parking";
        if (p->kind != JsonValue::Kind::Object) {
            r.bad(at, p, "parking bays { \"bays\", \"finalBay\", \"quota\" }");
        } else {
            r.onlyKeys(*p, at, {"bays", "finalBay", "quota"});
            Parking parking;
            const JsonValue* bays = p->get("bays");
            if (!bays || bays->kind != JsonValue::Kind::Array || bays->items.empty())
                r.bad(at / "bays", bays, "a list of metres along the road, one for each bay");
            else
                for (size_t i = 0; i < bays->items.size(); ++i) {
                    float bay = 0;
                    // Items that are no number are left out, which would shift the later ones, but
                    // such a plan is refused as a whole. In a plan that is returned, index i of
                    // `bays` is therefore index i of the file's list, and parkingContent relies on
                    // this when it names "/parking/bays/i".
                    if (r.number(&bays->items[i], at / "bays" / i, bay)) parking.bays.push_back(bay);
                }
            r.number(p->get("finalBay"), at / "finalBay", parking.finalBay);
            const JsonValue* q = p->get("quota");
            // An absent quota keeps the default of Parking; a given one must be at least 1.
            if (q && (!q->toInt(parking.quota) || parking.quota < 1)) r.bad(at / "quota", q, "a whole number above 0");
            plan.parking = std::move(parking);
        }
    }
    // A half-read plan is dropped only here, after the last key, so that one run reports the
    // faults of all sections.
    if (!r.ok) return std::nullopt;
    return plan;
}

std::vector<LevelPlan> readPlanFolder(const std::filesystem::path& content, const std::string& folder,
                                      std::vector<ContentProblem>& problems) {
    // Ordered by number, not by name: as text "10.json" would come before "2.json".
    std::map<int, std::string> files;  // level number -> file name
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(content / folder, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string stem = entry.path().stem().string();
        // At most three digits, so stoi below can neither fail nor overflow. This also passes over
        // the free-drive plan, whose name is no number.
        if (entry.path().extension() != ".json" || stem.empty() || stem.size() > 3 ||
            !std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        const int number = std::stoi(stem);
        // "1.json" and "01.json" are both level 1. The one met first is kept and the other
        // reported; which comes first depends on the directory's order, which is unspecified.
        auto [at, fresh] = files.emplace(number, name);
        if (!fresh)
            problems.push_back({folder + "/" + name, "/",
                                "level " + std::to_string(number) + " is given twice (also by " + at->second +
                                    "); expected one plan file per level"});
    }
    if (ec || files.empty()) {
        problems.push_back({folder, "/",
                            "found no level plans; expected files named by their level's number (01.json, ...)" +
                                (ec ? " (" + ec.message() + ")" : std::string())});
        return {};
    }
    std::vector<LevelPlan> plans;
    int expected = 1;
    for (const auto& [number, name] : files) {
        const std::string file = folder + "/" + name;
        // With files 1, 2 and 4, level 4 is reported where 3 was expected, and reading stops
        // there. A file "0.json" fails in the same way at the first step.
        if (number != expected) {
            problems.push_back({file, "/",
                                "found level " + std::to_string(number) + "; expected level " +
                                    std::to_string(expected) + " next (the levels are numbered without gaps)"});
            break;
        }
        // Counted before the file is read, so that a file that cannot be read is not reported a
        // second time as a gap at the next level.
        ++expected;
        std::string bytes;
        if (!readPlanBytes(content, file, bytes, problems)) continue;
        if (std::optional<LevelPlan> plan = readPlan(bytes, file, problems)) plans.push_back(std::move(*plan));
    }
    return plans;
}

std::vector<ContentProblem> planProblems(const Look& look, const std::vector<LevelPlan>& plans) {
    std::vector<ContentProblem> out;
    // The level number comes from the position, index 0 being level 1, so `plans` must be in level
    // order and start with level 1.
    for (size_t i = 0; i < plans.size(); ++i)
        if (std::optional<PlanFault> fault = levelFault(look, plans[i], static_cast<int>(i) + 1))
            out.push_back({plans[i].file, fault->where.empty() ? "/" : fault->where, fault->what()});
    return out;
}

std::string planStamp(const std::filesystem::path& content, const std::string& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(content / folder, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    // Directory order is unspecified; without sorting, the same files could give different stamps.
    std::sort(files.begin(), files.end());
    uint64_t h = 14695981039346656037ull;  // FNV-1a over each file's name and bytes
    // The separator after each piece marks where a name ends and the bytes begin: a file "a"
    // holding "bc" and a file "ab" holding "c" would otherwise feed in the same bytes. The product
    // wraps modulo 2^64, as unsigned arithmetic does.
    auto mix = [&h](const std::string& bytes) {
        for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
        h = (h ^ 0xff) * 1099511628211ull;  // a separator no text byte of a name ends with
    };
    for (const auto& f : files) {
        std::string bytes, why;
        engine::readRegularFile(f, bytes, why);  // one that cannot be read counts as empty: the plans' check names it
        // Just the file name goes in, not the path, so the stamp does not depend on where the
        // content folder lies.
        mix(f.filename().string());
        mix(bytes);
    }
    // 16 digits and the terminating zero; the format pads with zeros, so the length stays the same
    // for small hashes.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

std::optional<LevelPlan> readFreeDrivePlan(const std::filesystem::path& content, const std::string& folder,
                                           std::vector<ContentProblem>& problems) {
    const std::string file = folder + "/" + kFreeDrivePlan;
    std::error_code ec;
    // A missing file gives nullopt without a problem, a broken one gives nullopt with problems.
    // levelSceneFromPlans tells the two apart by the growth of the list.
    if (!std::filesystem::exists(content / file, ec)) return std::nullopt;
    std::string bytes;
    if (!readPlanBytes(content, file, bytes, problems)) return std::nullopt;
    return readPlan(bytes, file, problems, true);
}

std::optional<std::string> levelSceneFromPlans(const std::filesystem::path& content, const Look& look,
                                               std::vector<ContentProblem>& problems) {
    // The caller's list may already hold problems, so only growth beyond this size counts against
    // these plans.
    const size_t before = problems.size();
    const std::vector<LevelPlan> plans = readPlanFolder(content, look.planFolder, problems);
    const std::optional<LevelPlan> freeDrive = readFreeDrivePlan(content, look.planFolder, problems);
    if (problems.size() == before) {
        // Plans that read well are written in one pass; only a plan that breaks a placement rule is built again,
        // level by level, so that every broken plan is named, not just the first.
        try {
            return levelSceneText(look, plans, freeDrive ? &*freeDrive : nullptr, planStamp(content, look.planFolder));
        } catch (const std::runtime_error&) {
        }
    }
    // Reached after reading faults as well: the plans that did parse are then checked against the
    // placement rules in the same run.
    for (ContentProblem& p : planProblems(look, plans)) problems.push_back(std::move(p));
    if (freeDrive)
        if (std::optional<PlanFault> fault = levelFault(look, *freeDrive, 0))
            problems.push_back({freeDrive->file, fault->where.empty() ? "/" : fault->where, fault->what()});
    return std::nullopt;
}

}  // namespace levelgen
