// The replay layout, byte by byte (docs/replays.md): little-endian numbers, varints for counts, one string table
// for the names the frames repeat (keys, controls, axes), and a checksum over everything before it.
#include "app/replay/replay_file.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace app::replay {

namespace {

// Turns a Replay into bytes and back, and moves those bytes to and from disk. encode passes the
// parts through one Writer in a fixed order and decode takes them from one Reader in the same
// order, so a change to a write step needs the same change in its read step. Both sides build the
// name table as they go, which is why names must be met in the same sequence. A problem found
// while reading is thrown as Bad and becomes decode's error text, and the caller's Replay is
// replaced only after the checksum has matched.
constexpr char kMagic[8] = {'B', 'L', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr float kLongestFrame = 10;  // s; a frame time beyond it is not one the game runs
// Quiet frames take no bytes of their own, so the file's length cannot bound their number: this does (about
// nineteen hours at 60 frames a second).
constexpr uint64_t kMostFrames = 1u << 22;

// What a frame carries, one bit each; a frame with none repeats the last frame time and brings no input.
enum FrameFlag : uint8_t { NewDt = 1, Down = 2, Up = 4, Touches = 8, Axes = 16, Screen = 32 };
// The mask is 63. readFrames refuses a flags byte with bit 64 or 128 set instead of skipping the
// part, since it could not tell how many bytes to skip.
constexpr uint8_t kAllFlags = NewDt | Down | Up | Touches | Axes | Screen;

// 32-bit FNV-1a: each byte is xored in, then the sum is multiplied, wrapping modulo 2^32. Reading
// the bytes as unsigned char keeps values above 127 from being sign-extended, which would change
// the sum.
uint32_t fnv1a(std::string_view bytes) {
    uint32_t h = 2166136261u;
    for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
    return h;
}

// Appends to one growing string and owns the name table, so a replay needs a single Writer from
// start to end; a second one would number the names from 0 again.
class Writer {
public:
    void bytes(const void* p, size_t n) { out_.append(static_cast<const char*>(p), n); }
    void u8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    // Shifting puts the lowest byte first whatever the machine's own byte order: fixed(0x0102, 2)
    // writes 02, then 01.
    void fixed(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void f32(float v) { fixed(std::bit_cast<uint32_t>(v), 4); }
    void f64(double v) { fixed(std::bit_cast<uint64_t>(v), 8); }
    // Seven bits a byte, lowest first, with the high bit set while more follow. 300 is over 127,
    // so AC goes out and 2 remains, which ends the number as 02. Zero still takes one byte.
    void varint(uint64_t v) {
        while (v >= 0x80) {
            u8(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        u8(static_cast<uint8_t>(v));
    }
    // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3. Without it, -1 would take ten bytes.
    void svarint(int64_t v) { varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
    void str(std::string_view s) {
        varint(s.size());
        bytes(s.data(), s.size());
    }
    /// A name through the table: its number, and the text the first time.
    void name(const std::string& s) {
        // The size is taken before the insertion, so a new name gets the next free number. Names
        // a, b, a are written as 0 with its text, 1 with its text, then 0 alone.
        auto [it, added] = table_.try_emplace(s, table_.size());
        varint(it->second);
        if (added) str(s);
    }
    void value(const engine::PrefValue& v) {
        // The variant's index is the type tag in the file: 0 int, 1 float, 2 text. Reordering the
        // alternatives of PrefValue would change the meaning of existing files.
        u8(static_cast<uint8_t>(v.index()));
        if (auto* i = std::get_if<int>(&v))
            svarint(*i);
        else if (auto* f = std::get_if<float>(&v))
            f32(*f);
        else
            str(std::get<std::string>(v));
    }
    void keys(const SavedKeys& ks) {
        varint(ks.size());
        for (auto& [k, v] : ks) {
            str(k);
            value(v);
        }
    }
    std::string& out() { return out_; }

private:
    std::string out_;
    std::map<std::string, uint64_t> table_;
};

/// Thrown inside decode only, and caught there: the byte and what was expected.
struct Bad {
    size_t at;
    std::string what;
};

// Walks over bytes it does not own, so the buffer must outlive it. The methods that judge a number
// after reading it first set at_ back to where that number began, so that the error names its
// first byte and not the one after it.
class Reader {
public:
    explicit Reader(std::string_view b) : b_(b) {}
    size_t at() const { return at_; }
    size_t left() const { return b_.size() - at_; }
    [[noreturn]] void fail(const std::string& what) const { throw Bad{at_, what}; }
    // Comes before the bytes are touched; u8 and fixed both rely on it to stay inside the buffer.
    void need(size_t n, const char* what) const {
        if (left() < n) fail("the file ends inside " + std::string(what) + " (it is cut short)");
    }
    uint8_t u8(const char* what) {
        need(1, what);
        return static_cast<uint8_t>(b_[at_++]);
    }
    uint64_t fixed(int n, const char* what) {
        need(static_cast<size_t>(n), what);
        uint64_t v = 0;
        // The inner cast to uint8_t matters: a plain char above 127 may be negative and would fill
        // the higher bytes with ones.
        for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(b_[at_++])) << (8 * i);
        return v;
    }
    float f32(const char* what) { return std::bit_cast<float>(static_cast<uint32_t>(fixed(4, what))); }
    double f64(const char* what) { return std::bit_cast<double>(fixed(8, what)); }
    uint64_t varint(const char* what) {
        uint64_t v = 0;
        for (int shift = 0;; shift += 7) {
            size_t start = at_;
            uint8_t byte = u8(what);
            // At shift 63 this is the tenth byte and only one bit of room is left. Refusing
            // anything above 1 also refuses a continuation bit, so the loop cannot go on to an
            // eleventh byte.
            if (shift == 63 && byte > 1) {
                at_ = start;
                fail(std::string(what) + ": a number too long for 64 bits");
            }
            v |= static_cast<uint64_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80)) return v;
        }
    }
    int64_t svarint(const char* what) {
        uint64_t v = varint(what);
        // Undoes the sign folding: the lowest bit chooses between xor with 0 and xor with all
        // ones. 3 gives 1 ^ -1 = -2, and 2 gives 1 ^ 0 = 1.
        return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
    }
    int integer(const char* what) {
        size_t start = at_;
        int64_t v = svarint(what);
        if (v < INT32_MIN || v > INT32_MAX) {
            at_ = start;
            fail(std::string(what) + ": " + std::to_string(v) + " is outside the range of a whole number");
        }
        return static_cast<int>(v);
    }
    /// A count of things that take at least `each` bytes apiece: never more than the file still holds.
    size_t count(const char* what, size_t each = 1) {
        size_t start = at_;
        uint64_t n = varint(what);
        // Dividing avoids the overflow that n * each could have. With 20 bytes left and 6 apiece,
        // 3 passes and 4 is refused. This keeps a damaged count from causing a huge allocation or
        // a long loop.
        if (n > left() / each) {
            at_ = start;
            fail(std::string(what) + ": a count of " + std::to_string(n) + " is more than the rest of the file holds");
        }
        return static_cast<size_t>(n);
    }
    std::string str(const char* what) {
        // count has already held n to the bytes that remain, so the substring is whole and at_
        // cannot pass the end.
        size_t n = count(what);
        std::string s(b_.substr(at_, n));
        at_ += n;
        return s;
    }
    std::string name(const char* what) {
        size_t start = at_;
        uint64_t id = varint(what);
        // A number below the table's size repeats a known name; one equal to it introduces the
        // next name, whose text follows. A larger one can't come from Writer, which hands numbers
        // out without gaps.
        if (id < table_.size()) return table_[id];
        if (id > table_.size()) {
            at_ = start;
            fail(std::string(what) + ": name number " + std::to_string(id) + ", but only " +
                 std::to_string(table_.size()) + " names came before");
        }
        table_.push_back(str(what));
        return table_.back();
    }
    float finite(const char* what) {
        size_t start = at_;
        float v = f32(what);
        if (!std::isfinite(v)) {
            at_ = start;
            fail(std::string(what) + ": not a finite number");
        }
        return v;
    }
    engine::PrefValue value(const char* what) {
        size_t start = at_;
        switch (u8(what)) {
            case 0:
                return integer(what);
            case 1:
                return f32(what);
            case 2:
                return str(what);
            default:
                at_ = start;
                fail(std::string(what) + ": the value's type is none of int, float, text");
        }
    }
    SavedKeys keys(const char* what) {
        // Two bytes is a lower bound for an entry, from the key's length and the value's type tag,
        // so the vector made here stays in proportion to the file.
        SavedKeys ks(count(what, 2));
        for (auto& [k, v] : ks) {
            k = str(what);
            v = value(what);
        }
        return ks;
    }

private:
    std::string_view b_;
    size_t at_ = 0;
    std::vector<std::string> table_;
};

// Names here are written in full with str and do not enter the table; numbering begins with the
// first name in the frames.
void writeStart(Writer& w, const Start& s) {
    w.str(s.scene);
    w.svarint(s.mode);
    w.svarint(s.level);
    w.fixed(s.seed, 8);
    const engine::Time::Clock& c = s.clock;
    for (float f : {c.deltaTime, c.smoothDeltaTime, c.unscaledDeltaTime, c.timeScale}) w.f32(f);
    w.f64(c.time);
    w.f64(c.unscaledTime);
    w.fixed(c.frameCount, 8);
    w.f64(s.fixedStepPhase);
    w.f32(s.input.screen.x);
    w.f32(s.input.screen.y);
    w.varint(s.input.held.size());
    for (auto& k : s.input.held) w.str(k);
    // The axes are nested maps but are stored as a flat list of axis, source and value, so the
    // total over all axes has to be known before the first entry.
    size_t sources = 0;
    for (auto& [axis, bySource] : s.input.axes) sources += bySource.size();
    w.varint(sources);
    for (auto& [axis, bySource] : s.input.axes)
        for (auto& [source, v] : bySource) {
            w.str(axis);
            w.str(source);
            w.f32(v);
        }
    w.keys(s.keys);
}

void readStart(Reader& r, Start& s) {
    s.scene = r.str("the level's scene");
    s.mode = r.integer("the mode");
    s.level = r.integer("the level");
    s.seed = r.fixed(8, "the random seed");
    engine::Time::Clock& c = s.clock;
    for (float* f : {&c.deltaTime, &c.smoothDeltaTime, &c.unscaledDeltaTime, &c.timeScale})
        *f = r.finite("the start clock");
    c.time = r.f64("the start clock");
    c.unscaledTime = r.f64("the start clock");
    c.frameCount = r.fixed(8, "the start clock");
    s.fixedStepPhase = r.f64("the start clock");
    // The f64 values are checked together here, after all have been read, so the error points at
    // the byte after the phase. The phase must lie from 0 up to, but not including, one fixed
    // step.
    if (!std::isfinite(c.time) || !std::isfinite(c.unscaledTime) || !std::isfinite(s.fixedStepPhase) ||
        s.fixedStepPhase < 0 || s.fixedStepPhase >= engine::Time::fixedDeltaTime)
        r.fail("the start clock: a time that is not a finite number, or a step phase outside one fixed step");
    s.input.screen.x = r.finite("the screen size");
    s.input.screen.y = r.finite("the screen size");
    for (size_t n = r.count("the held keys"); n > 0; --n) s.input.held.insert(r.str("the held keys"));
    // An entry takes at least 6 bytes: one for each string's length and four for the value.
    for (size_t n = r.count("the axis sources", 6); n > 0; --n) {
        std::string axis = r.str("the axis sources");
        std::string source = r.str("the axis sources");
        s.input.axes[axis][source] = r.finite("the axis sources");
    }
    s.keys = r.keys("the saved keys at the start");
}

// dt holds the last frame time written, and readFrames tracks the same value. Five idle frames of
// equal time become a NewDt frame with its time, then a zero flags byte and the count 4.
void writeFrames(Writer& w, const std::vector<Frame>& frames) {
    w.varint(frames.size());
    float dt = 0;
    for (size_t i = 0; i < frames.size();) {
        const Frame& f = frames[i];
        // Frame 0 has NewDt forced even if its time equals the initial 0, so a run of quiet frames
        // can never come first and the reader always has a time to repeat.
        uint8_t flags = (f.dt != dt || i == 0 ? NewDt : 0) | (f.down.empty() ? 0 : Down) | (f.up.empty() ? 0 : Up) |
                        (f.touches.empty() ? 0 : Touches) | (f.axes.empty() ? 0 : Axes) | (f.screen ? Screen : 0);
        w.u8(flags);
        if (flags == 0) {
            // A run of quiet frames at the same frame time: one count.
            size_t n = 1;
            auto quiet = [&](const Frame& g) {
                return g.dt == dt && g.down.empty() && g.up.empty() && g.touches.empty() && g.axes.empty() && !g.screen;
            };
            while (i + n < frames.size() && quiet(frames[i + n])) ++n;
            w.varint(n);
            i += n;
            continue;
        }
        // Updates the running dt as it writes. From here on the parts follow in the order down,
        // up, touches, axes, screen, and readFrames expects exactly that order.
        if (flags & NewDt) w.f32(dt = f.dt);
        for (auto* keys : {&f.down, &f.up})
            if (!keys->empty()) {
                w.varint(keys->size());
                for (auto& k : *keys) w.name(k);
            }
        if (flags & Touches) {
            w.varint(f.touches.size());
            for (auto& t : f.touches) {
                w.u8(static_cast<uint8_t>(t.event.kind));
                w.svarint(t.event.id);
                w.f32(t.event.position.x);
                w.f32(t.event.position.y);
                // Only a press carries a control. The reader tests the same condition, so moves
                // and releases must not write a name, or all that follows would be misread.
                if (t.event.kind == engine::PointerEvent::Kind::Down) w.name(t.control);
            }
        }
        if (flags & Axes) {
            w.varint(f.axes.size());
            for (auto& a : f.axes) {
                w.name(a.axis);
                w.name(a.source);
                w.f32(a.value);
            }
        }
        if (f.screen) {
            w.f32(f.screen->x);
            w.f32(f.screen->y);
        }
        ++i;
    }
}

void readFrames(Reader& r, std::vector<Frame>& frames) {
    const size_t countAt = r.at();
    const uint64_t total = r.varint("the frame count");
    // Reader::count does not fit here, because a quiet run of thousands of frames takes only a few
    // bytes and a true total may exceed the bytes left.
    if (total > kMostFrames)
        throw Bad{countAt, "a count of " + std::to_string(total) + " frames, more than a replay holds (at most " +
                               std::to_string(kMostFrames) + ")"};
    float dt = 0;
    while (frames.size() < total) {
        const std::string which = "frame " + std::to_string(frames.size());
        const char* what = which.c_str();
        const size_t flagsAt = r.at();
        const uint8_t flags = r.u8(what);
        if (flags & ~kAllFlags) throw Bad{flagsAt, which + ": unknown parts in its flags"};
        if (frames.empty() && !(flags & NewDt)) throw Bad{flagsAt, which + ": the first frame has no frame time"};
        if (flags == 0) {
            size_t at = r.at();
            uint64_t n = r.varint(what);
            // The subtraction cannot wrap, since the loop runs only while frames.size() is below
            // total. With 100 frames expected and 90 read, a run may be 1 to 10 long.
            if (n == 0 || n > total - frames.size())
                throw Bad{at, which + ": a run of " + std::to_string(n) + " quiet frames, but " +
                                  std::to_string(total - frames.size()) + " frames are left"};
            // Rebuilds the run as full frames with the current frame time and no input, so users
            // of the replay never see the compression.
            frames.resize(frames.size() + n, Frame{dt, {}, {}, {}, {}, {}});
            continue;
        }
        Frame f;
        if (flags & NewDt) {
            size_t at = r.at();
            dt = r.finite(what);
            // finite has already refused NaN and infinity, so these two comparisons settle the
            // range: 0 and 10 pass, while a negative time or 10.5 does not.
            if (dt < 0 || dt > kLongestFrame) throw Bad{at, which + ": a frame time of " + std::to_string(dt) + " s"};
        }
        f.dt = dt;
        if (flags & Down)
            for (size_t n = r.count(what); n > 0; --n) f.down.push_back(r.name(what));
        if (flags & Up)
            for (size_t n = r.count(what); n > 0; --n) f.up.push_back(r.name(what));
        if (flags & Touches)
            for (size_t n = r.count(what, 10); n > 0; --n) {
                Touch t;
                size_t at = r.at();
                uint8_t kind = r.u8(what);
                // Checked before the cast, so the enum never holds a value outside the three
                // kinds.
                if (kind > 2) throw Bad{at, which + ": a touch that is none of down, move, up"};
                t.event.kind = static_cast<engine::PointerEvent::Kind>(kind);
                t.event.id = r.integer(what);
                t.event.position.x = r.finite(what);
                t.event.position.y = r.finite(what);
                if (t.event.kind == engine::PointerEvent::Kind::Down) t.control = r.name(what);
                f.touches.push_back(std::move(t));
            }
        if (flags & Axes)
            for (size_t n = r.count(what, 6); n > 0; --n) {
                AxisValue a;
                a.axis = r.name(what);
                a.source = r.name(what);
                a.value = r.finite(what);
                f.axes.push_back(std::move(a));
            }
        if (flags & Screen) {
            glm::vec2 s;
            size_t at = r.at();
            s.x = r.finite(what);
            s.y = r.finite(what);
            if (s.x <= 0 || s.y <= 0) throw Bad{at, which + ": a screen size below one pixel"};
            f.screen = s;
        }
        frames.push_back(std::move(f));
    }
}

}  // namespace

const char* outcomeName(Outcome o) {
    switch (o) {
        case Outcome::Complete:
            return "complete";
        case Outcome::Fail:
            return "fail";
        default:
            return "unfinished";
    }
}

// The order of these calls is the file layout. Moving, adding or removing a field makes older
// files unreadable, so it calls for a new kFormatVersion.
std::string encode(const Replay& r) {
    Writer w;
    w.bytes(kMagic, sizeof kMagic);
    w.fixed(kFormatVersion, 2);
    w.str(r.gameVersion);
    w.fixed(r.contentHash, 8);
    writeStart(w, r.start);
    w.varint(r.digestEvery);
    writeFrames(w, r.frames);
    w.varint(r.digests.size());
    for (uint32_t d : r.digests) w.fixed(d, 4);
    w.u8(static_cast<uint8_t>(r.end.outcome));
    w.f64(r.end.gameSeconds);
    w.svarint(r.end.cash);
    w.keys(r.end.written);
    // The sum is worked out before fixed appends anything, so it covers every byte from the mark
    // to the last written key but not itself.
    w.fixed(fnv1a(w.out()), 4);
    // out() returns a reference, so without the move the whole buffer would be copied.
    return std::move(w.out());
}

// Fills a local Replay and moves it to out at the very end, so a failed read leaves out as it was.
// The checks run in file order, and the first one to fail decides the message.
bool decode(std::string_view bytes, Replay& out, std::string& error) {
    Reader r(bytes);
    Replay got;
    try {
        r.need(sizeof kMagic, "the file's mark");
        if (bytes.substr(0, sizeof kMagic) != std::string_view(kMagic, sizeof kMagic))
            r.fail("not a busline replay (it does not begin with BLREPLAY)");
        // Only steps over the mark, which was compared directly in bytes; the value is dropped.
        r.fixed(sizeof kMagic, "the file's mark");
        size_t versionAt = r.at();
        uint64_t format = r.fixed(2, "the format version");
        // Tested before any further field, because the layout of the rest depends on it.
        if (format != kFormatVersion)
            throw Bad{versionAt, "format version " + std::to_string(format) + ", but this game reads version " +
                                     std::to_string(kFormatVersion)};
        got.gameVersion = r.str("the game version");
        got.contentHash = r.fixed(8, "the content hash");
        readStart(r, got.start);
        size_t everyAt = r.at();
        uint64_t every = r.varint("the digest spacing");
        if (every > UINT32_MAX) throw Bad{everyAt, "a digest spacing of " + std::to_string(every) + " frames"};
        got.digestEvery = static_cast<uint32_t>(every);
        readFrames(r, got.frames);
        size_t digestsAt = r.at();
        got.digests.resize(r.count("the world digests", 4));
        // One digest for each full group of frames: 605 frames at a spacing of 60 give 10, and the
        // last 5 frames have none. A spacing of 0 means no digests and must not reach the
        // division.
        size_t expected = got.digestEvery ? got.frames.size() / got.digestEvery : 0;
        if (got.digests.size() != expected)
            throw Bad{digestsAt, std::to_string(got.digests.size()) + " world digests for " +
                                     std::to_string(got.frames.size()) + " frames, expected " +
                                     std::to_string(expected)};
        for (uint32_t& d : got.digests) d = static_cast<uint32_t>(r.fixed(4, "the world digests"));
        size_t outcomeAt = r.at();
        uint8_t outcome = r.u8("the level's end");
        if (outcome > 2) throw Bad{outcomeAt, "the level's end is none of unfinished, complete, fail"};
        got.end.outcome = static_cast<Outcome>(outcome);
        got.end.gameSeconds = r.f64("the level's end");
        got.end.cash = r.integer("the level's end");
        got.end.written = r.keys("the keys the level wrote");
        size_t sumAt = r.at();
        uint32_t sum = static_cast<uint32_t>(r.fixed(4, "the checksum"));
        // sumAt is where the checksum begins, so the sum is taken over the same bytes encode used.
        // Damage that breaks the structure is reported earlier, at its own byte; this catches
        // changes that still parse.
        if (sum != fnv1a(bytes.substr(0, sumAt)))
            throw Bad{sumAt, "the checksum does not match the bytes before it (the file is damaged)"};
        if (r.left() > 0) r.fail(std::to_string(r.left()) + " bytes after the end of the replay");
    } catch (const Bad& bad) {
        error = "byte " + std::to_string(bad.at) + ": " + bad.what;
        return false;
    }
    out = std::move(got);
    return true;
}

bool writeFile(const std::filesystem::path& file, const Replay& r, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Placed beside the target so that the rename stays within one folder. Until then an existing
    // replay under the final name is left alone.
    const std::filesystem::path temp = file.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::string bytes = encode(r);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test, because buffered bytes may fail to reach the disk only at the
        // flush. A folder that could not be created also shows up here, as a stream that never
        // opened.
        out.close();
        if (!out) {
            error = "cannot write " + temp.string();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The message is built before the clean-up, since remove overwrites ec.
        error = "cannot write " + file.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool readFile(const std::filesystem::path& file, Replay& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file needs no case of its own: decode finds no room for the mark and reports byte
    // 0.
    if (!decode(bytes.str(), out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

// Both differences are tested, so a replay that fails on version and content gets both reasons,
// joined by a semicolon.
std::string mismatch(const Replay& r, std::string_view gameVersion, uint64_t contentHash) {
    std::string why;
    if (r.gameVersion != gameVersion)
        why = "it was recorded by game version " + r.gameVersion + ", this is version " + std::string(gameVersion);
    if (r.contentHash != contentHash) {
        // Sixteen hex digits and the closing zero; the padding to full width keeps the two hashes
        // easy to compare.
        char recorded[17], here[17];
        std::snprintf(recorded, sizeof recorded, "%016llx", static_cast<unsigned long long>(r.contentHash));
        std::snprintf(here, sizeof here, "%016llx", static_cast<unsigned long long>(contentHash));
        why += (why.empty() ? "" : "; ") + std::string("it was recorded on content ") + recorded +
               ", this content is " + here + " (a scene, prefab or sound changed)";
    }
    return why;
}

}  // namespace app::replay
