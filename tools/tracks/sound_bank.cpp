/*
 * Turns a line-based sound source into the bytes of one bank. Parsing fills a bank of sound
 * entries and tracks, and layout then gives each track an address and writes the entry table
 * followed by the tracks. The parser keeps the state of one open track at a time: its labels, loop
 * marks, echo length and last command, which later lines are checked against. Label references are
 * left as zero bytes and patched when the track closes, and track names are matched after the last
 * line, so both may be used before they are defined. The first error stops the build.
 */
#include "sound_bank.h"

#include <array>
#include <map>
#include <optional>
#include <sstream>

namespace sm83tracks {
namespace {

// A slot is stored multiplied by this: slot 5 becomes 0x8C, which still fits the entry's one byte.
constexpr unsigned kSlotSize = 0x1C;
constexpr unsigned kLastSoundNumber = 0xF3;
constexpr unsigned kRecords = 4;
constexpr unsigned kSelectors = 128;

// The position in this list is the channel byte of a sound entry, so the order is part of the
// output format.
const std::array<const char*, 4> kChannelNames = {"pulse1", "pulse2", "wave", "noise"};

// The words of a line up to a comment: a word that starts with '#' (C#4 is a pitch).
std::vector<std::string> words_of(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word && word[0] != '#';) words.push_back(word);
    return words;
}

std::optional<unsigned> number_of(const std::string& word) {
    if (word.empty()) return std::nullopt;
    const bool hex = word[0] == '$';
    const std::string digits = hex ? word.substr(1) : word;
    // Six digits at most keep the value within $FFFFFF, so the sum below can't overflow and the
    // range checks of the callers see the true number.
    if (digits.empty() || digits.size() > 6) return std::nullopt;
    unsigned value = 0;
    for (char c : digits) {
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = unsigned(c - '0');
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = unsigned(c - 'a' + 10);
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = unsigned(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = value * (hex ? 16 : 10) + digit;
    }
    return value;
}

// Pitch names C, C#, D ... B with an octave digit: octave << 4 | semitone.
std::optional<unsigned> pitch_of(const std::string& word) {
    static const std::map<std::string, unsigned> semitones = {{"C", 0},  {"C#", 1}, {"D", 2},   {"D#", 3},
                                                              {"E", 4},  {"F", 5},  {"F#", 6},  {"G", 7},
                                                              {"G#", 8}, {"A", 9},  {"A#", 10}, {"B", 11}};
    if (word.size() < 2 || word.back() < '0' || word.back() > '9') return std::nullopt;
    const auto semitone = semitones.find(word.substr(0, word.size() - 1));
    if (semitone == semitones.end()) return std::nullopt;
    // F#2 gives 2 << 4 | 6 = 0x26. The low digit is at most 11, so no pitch can equal 0x1F, the
    // rest command.
    return unsigned(word.back() - '0') << 4 | semitone->second;
}

// Fills the bank while it reads. Call line once per source line in order, stop at the first false,
// then call finish. The bank must start empty, since sound_lines_ is matched to its sounds by
// index.
class Parser {
  public:
    explicit Parser(SoundBank* bank) : bank_(bank) {}

    bool line(const std::string& text) {
        ++line_;
        words_ = words_of(text);
        if (words_.empty()) return true;
        const std::string& word = words_[0];
        // These three words are taken before the track check, so they work inside a track as well;
        // a bank or sound line there leaves the track open.
        if (word == "bank") return bank_line();
        if (word == "sound") return sound_line();
        if (word == "track") return track_line();
        if (!in_track_) return fail("'" + word + "' outside a track");
        if (word.size() > 1 && word.back() == ':' && words_.size() == 1) return label(word.substr(0, word.size() - 1));
        // True means the word was a header field, good or bad, so ok_ carries the result. The
        // first other word closes the header: 'tempo 4' before it sets byte 0 and after it emits
        // 0xAF 0x04.
        if (!events_begun_ && header_field(word)) return ok_;
        events_begun_ = true;
        return event(word);
    }

    bool finish() {
        if (!finish_track()) return false;
        // Sounds may name tracks that come later in the source, which is why this waits for the
        // end. The position of the sound in the vector finds its line for the message.
        for (const SoundEntry& sound : bank_->sounds) {
            bool found = false;
            for (const Track& track : bank_->tracks) found = found || track.name == sound.track;
            if (!found)
                return fail_at(sound_lines_[&sound - bank_->sounds.data()], "no track named '" + sound.track + "'");
        }
        return true;
    }

    const std::string& error() const { return error_; }

  private:
    // A two-byte gap in the open track: offset is where its low byte goes, and line is kept for
    // the message if the label never turns up.
    struct Reference {
        size_t offset;
        std::string label;
        unsigned line;
    };

    bool fail(const std::string& reason) { return fail_at(line_, reason); }
    bool fail_at(unsigned line, const std::string& reason) {
        error_ = "line " + std::to_string(line) + ": " + reason;
        ok_ = false;
        return false;
    }

    bool arity(size_t operands) {
        if (words_.size() == operands + 1) return true;
        return fail("'" + words_[0] + "' takes " + std::to_string(operands) + " operand" + (operands == 1 ? "" : "s"));
    }

    // Operand `index` as a number in min..max; `what` names it in the message.
    std::optional<unsigned> operand(size_t index, unsigned min, unsigned max, const std::string& what) {
        // The word is indexed unchecked, so callers test the word count first.
        const std::optional<unsigned> value = number_of(words_[index]);
        if (!value) {
            fail("'" + words_[index] + "' is no number");
            return std::nullopt;
        }
        if (*value < min || *value > max) {
            fail(what + " " + words_[index] + " is outside " + std::to_string(min) + "-" + std::to_string(max));
            return std::nullopt;
        }
        return value;
    }

    bool bank_line() {
        if (!arity(1)) return false;
        // 0 means no bank line yet; the range below starts at 0x70, so a real bank can't be
        // mistaken for it.
        if (bank_->bank != 0) return fail("a second bank line");
        const std::optional<unsigned> bank = operand(1, 0x70, 0x75, "bank");
        if (!bank) return false;
        bank_->bank = *bank;
        return true;
    }

    bool sound_line() {
        if (!arity(4)) return false;
        const std::optional<unsigned> number = operand(1, 0, kLastSoundNumber, "sound number");
        if (!number) return false;
        // The number isn't written to the output, where only the order of the entries is left to
        // show it, so a gap would be lost. The first sound may have any number in range.
        if (!bank_->sounds.empty() && *number != bank_->sounds.back().number + 1) {
            return fail("sound numbers must follow each other: " + words_[1] + " after " +
                        std::to_string(bank_->sounds.back().number));
        }
        const std::optional<unsigned> slot = operand(2, 0, 5, "slot");
        if (!slot) return false;
        unsigned channel = 0;
        while (channel < kChannelNames.size() && words_[3] != kChannelNames[channel]) ++channel;
        if (channel == kChannelNames.size())
            return fail("unknown channel '" + words_[3] + "' (pulse1, pulse2, wave, noise)");
        bank_->sounds.push_back({*number, *slot, channel, words_[4]});
        sound_lines_.push_back(line_);
        return true;
    }

    bool track_line() {
        if (!arity(1)) return false;
        // The track before has to be closed while its labels and references are still here; they
        // are cleared below.
        if (!finish_track()) return false;
        for (const Track& track : bank_->tracks) {
            if (track.name == words_[1]) return fail("a second track named '" + words_[1] + "'");
        }
        // The four zero bytes are the header; fields that aren't given stay 0.
        bank_->tracks.push_back({words_[1], std::vector<uint8_t>(4, 0)});
        in_track_ = true;
        track_line_ = line_;
        events_begun_ = false;
        header_set_ = {};
        labels_.clear();
        references_.clear();
        echo_length_ = 0;
        marked_ = {};
        sounded_since_mark_ = {};
        last_ = 0;
        return true;
    }

    bool finish_track() {
        if (!in_track_) return true;
        if (current().bytes.size() == 4) return fail_at(track_line_, "track '" + current().name + "' has no events");
        // Layout puts tracks back to back, so one without a closing end or endless loop would lead
        // on into the bytes after it. A counted repeat isn't enough, as it goes on past itself
        // when done.
        if (last_ != 0xFF && !(last_ == 0xB0 && last_loop_forever_)) {
            return fail_at(track_line_, "track '" + current().name + "' does not finish with end or loop");
        }
        for (const Reference& reference : references_) {
            const auto target = labels_.find(reference.label);
            if (target == labels_.end())
                return fail_at(reference.line, "no label '" + reference.label + "' in this track");
            // Low byte first. The zeros stored by branch are replaced now that every label of the
            // track is known.
            current().bytes[reference.offset] = uint8_t(target->second);
            current().bytes[reference.offset + 1] = uint8_t(target->second >> 8);
        }
        in_track_ = false;
        return true;
    }

    bool label(const std::string& name) {
        if (labels_.count(name)) return fail("a second label '" + name + "'");
        // Labels count byte pairs from the start of the track, header included: the first event is
        // 2, and after three plain events a label is 5. Every event adds an even number of bytes,
        // so the division is exact.
        labels_[name] = unsigned(current().bytes.size() / 2);
        events_begun_ = true;
        return true;
    }

    // Header byte `index` from a field line; each byte is given once.
    bool set_header(unsigned index, std::optional<unsigned> value) {
        if (!value) return true;
        // Fields share bytes: 'duty 2' and then 'fade 8' both want byte 1, and the second fails.
        if (header_set_[index]) return fail("header byte " + std::to_string(index) + " is already set");
        header_set_[index] = true;
        current().bytes[index] = uint8_t(*value);
        return true;
    }

    // A header field before the first event; false (and no error) for other words.
    bool header_field(const std::string& word) {
        if (word == "tempo" || word == "duty" || word == "fade" || word == "volume" || word == "envelope" ||
            word == "wave" || word == "sweep" || word == "pattern") {
            std::optional<unsigned> value = setting(word);
            if (!ok_ || !value) return true;
            const unsigned index = word == "tempo"                          ? 0
                                   : (word == "duty" || word == "fade")     ? 1
                                   : (word == "sweep" || word == "pattern") ? 3
                                                                            : 2;
            set_header(index, value);
            return true;
        }
        return false;
    }

    // The operand of a setting that is a header field and a command alike.
    std::optional<unsigned> setting(const std::string& word) {
        if (word == "envelope") {
            if (!arity(3)) return std::nullopt;
            const std::optional<unsigned> volume = operand(1, 0, 15, "volume");
            if (!volume) return std::nullopt;
            if (words_[2] != "up" && words_[2] != "down") {
                fail("envelope direction '" + words_[2] + "' is neither up nor down");
                return std::nullopt;
            }
            const std::optional<unsigned> period = operand(3, 0, 7, "envelope period");
            if (!period) return std::nullopt;
            // Bit 7 is the direction, bits 4-6 the period and bits 0-3 the volume: 'envelope 12
            // down 3' gives 0x3C, and with up 0xBC. A plain 'volume 12' is thus the same byte as
            // 'envelope 12 down 0'.
            return (words_[2] == "up" ? 0x80u : 0u) | *period << 4 | *volume;
        }
        if (!arity(1)) return std::nullopt;
        if (word == "wave") {
            const std::optional<unsigned> level = number_of(words_[1]);
            if (!level || (*level != 2 && *level != 4 && *level != 6)) {
                fail("wave level " + words_[1] + " is not 2 (full), 4 (half) or 6 (quarter)");
                return std::nullopt;
            }
            return level;
        }
        if (word == "tempo") return operand(1, 0, 15, "tempo");
        if (word == "duty") return operand(1, 0, 3, "duty");
        if (word == "fade") return operand(1, 0, 255, "fade length");
        if (word == "volume") return operand(1, 0, 15, "volume");
        if (word == "sweep") return operand(1, 0, 255, "sweep");
        return operand(1, 0, 15, "pattern");
    }

    void emit(unsigned command, unsigned value) {
        current().bytes.push_back(uint8_t(command));
        current().bytes.push_back(uint8_t(value));
        // Repeat and loop have a count in the low digit, so 0xB3 is kept as 0xB0 for finish_track;
        // last_loop_forever_ tells the two apart.
        last_ = uint8_t(command >= 0xB0 && command < 0xC0 ? command & 0xF0 : command);
    }

    // A note, rest, hold or end: what ends an interpreter run.
    void sounded() { sounded_since_mark_.fill(true); }

    bool duration_event(unsigned command, size_t index, bool shortened_by_echo) {
        const std::optional<unsigned> duration = operand(index, 0, 255, "duration");
        if (!duration) return false;
        // With 'echo 4 7' in force a duration of 4 fails and 5 passes. The echo is the last one
        // above in the text, whatever labels or loops do at run time.
        if (shortened_by_echo && echo_length_ != 0 && *duration <= echo_length_) {
            return fail("duration " + words_[index] + " under echo of length " + std::to_string(echo_length_) +
                        " must be above it");
        }
        emit(command, *duration);
        sounded();
        return true;
    }

    std::optional<unsigned> record(size_t index) {
        const std::optional<unsigned> value = number_of(words_[index]);
        if (!value) {
            fail("'" + words_[index] + "' is no number");
            return std::nullopt;
        }
        if (*value >= kRecords) {
            fail("loop record " + words_[index] + " is above 3");
            return std::nullopt;
        }
        return value;
    }

    bool loop_back(unsigned record) {
        if (!marked_[record]) return fail("no mark " + std::to_string(record) + " before this");
        return true;
    }

    bool branch() {
        size_t first = 1;
        unsigned operand_byte = 0xFF;
        // The word shared in first place is read as the option, so a label of that name can't come
        // first. 0xFF and 0xFE are free for this because selector never emits them.
        if (words_.size() > 1 && words_[1] == "shared") first = 2, operand_byte = 0xFE;
        const size_t count = words_.size() - first;
        if (count == 0) return fail("branch needs at least one label");
        if (count > kSelectors) return fail("branch with " + std::to_string(count) + " labels: selectors above 127");
        emit(0xA9, operand_byte);
        for (size_t i = first; i < words_.size(); ++i) {
            // The offset is taken before the two zeros go in, so it is that of the low byte. They
            // bypass emit, which leaves last_ at 0xA9 and the track still in need of an ending.
            references_.push_back({current().bytes.size(), words_[i], line_});
            current().bytes.push_back(0);
            current().bytes.push_back(0);
        }
        return true;
    }

    bool selector(bool shared) {
        if (!arity(1)) return false;
        const std::string& value = words_[1];
        if (value == "next") return emit(0xA9, shared ? 0xF2 : 0xF0), true;
        if (value == "previous") return emit(0xA9, shared ? 0xF3 : 0xF1), true;
        const std::optional<unsigned> n = number_of(value);
        if (!n) return fail("'" + value + "' is no number");
        if (*n >= kSelectors) return fail("selector " + value + " is above 127");
        if (!shared) return emit(0xA9, *n), true;
        // The shared selector is set by $80 + n, whose bytes $F0-$F3, $FE and $FF mean other things.
        const unsigned byte = 0x80 + *n;
        // Shared selectors 112-115, 126 and 127 end up here: 0x80 + 112 is 0xF0.
        if ((byte >= 0xF0 && byte <= 0xF3) || byte >= 0xFE) return fail("shared selector " + value + " cannot be set");
        emit(0xA9, byte);
        return true;
    }

    // Operands are checked before emit, so a line that fails here adds no bytes. Where a command
    // returns value && (emit(...), true), a missing value has already been reported and gives
    // false.
    bool event(const std::string& word) {
        if (word == "note") {
            if (!arity(2)) return false;
            const std::optional<unsigned> pitch = pitch_of(words_[1]);
            if (!pitch) return fail("'" + words_[1] + "' is no pitch (C4, F#2, ...)");
            return duration_event(*pitch, 2, true);
        }
        if (word == "noise") {
            if (!arity(2)) return false;
            const std::optional<unsigned> value = number_of(words_[1]);
            // Noise values share the first byte with the other events: 0x1F is the rest, and 0xA0
            // and up are commands.
            if (!value || *value > 0x9F || *value == 0x1F) {
                return fail("noise " + words_[1] + " is neither 0-15 nor an NR43 value $10-$9F other than $1F");
            }
            return duration_event(*value, 2, true);
        }
        if (word == "rest") return arity(1) && duration_event(0x1F, 1, true);
        if (word == "hold") return arity(1) && duration_event(0xA7, 1, false);
        if (word == "end") {
            if (!arity(0)) return false;
            emit(0xFF, 0xFF);
            sounded();
            return true;
        }
        // These three share command 0xA0 as they share header byte 2; the two groups below do the
        // same with 0xA1 and byte 3, and 0xA2 and byte 1.
        if (word == "volume" || word == "envelope" || word == "wave") {
            const std::optional<unsigned> value = setting(word);
            return value && (emit(0xA0, *value), true);
        }
        if (word == "sweep" || word == "pattern") {
            const std::optional<unsigned> value = setting(word);
            return value && (emit(0xA1, *value), true);
        }
        if (word == "duty" || word == "fade") {
            const std::optional<unsigned> value = setting(word);
            return value && (emit(0xA2, *value), true);
        }
        if (word == "tempo") {
            const std::optional<unsigned> value = setting(word);
            return value && (emit(0xAF, *value), true);
        }
        if (word == "vibrato") {
            if (words_.size() == 2 && words_[1] == "off") return emit(0xA3, 0xFE), true;
            if (!arity(2)) return false;
            // Row 15 with delay 14 would make 0xFE, the byte for off, so rows stop at 14. Row 2
            // with delay 5 gives 0x25.
            const std::optional<unsigned> row = operand(1, 0, 14, "vibrato row");
            if (!row) return false;
            const std::optional<unsigned> delay = operand(2, 0, 15, "vibrato delay");
            return delay && (emit(0xA3, *row << 4 | *delay), true);
        }
        if (word == "pan") {
            if (!arity(1)) return false;
            if (words_[1] == "swap") return emit(0xA5, 0x01), true;
            const std::optional<unsigned> value = operand(1, 0, 255, "panning");
            if (!value) return false;
            if (*value == 0x01) return fail("panning $01 swaps the sides: write 'pan swap'");
            emit(0xA5, *value);
            return true;
        }
        if (word == "master") {
            const std::optional<unsigned> value = arity(1) ? operand(1, 0, 255, "master volume") : std::nullopt;
            return value && (emit(0xA6, *value), true);
        }
        if (word == "curves") {
            const std::optional<unsigned> value = arity(1) ? operand(1, 0, 255, "curve table") : std::nullopt;
            return value && (emit(0xA8, *value), true);
        }
        if (word == "select") return selector(false);
        if (word == "shared") return selector(true);
        if (word == "branch") return branch();
        if (word == "echo") {
            if (words_.size() == 2 && words_[1] == "off") {
                echo_length_ = 0;
                return emit(0xAA, 0x00), true;
            }
            if (!arity(2)) return false;
            // A length of at least 1 keeps the high digit nonzero, so 'echo 4 7' is 0x47 and only
            // off gives 0x00.
            const std::optional<unsigned> length = operand(1, 1, 15, "echo length");
            if (!length) return false;
            const std::optional<unsigned> factor = operand(2, 0, 15, "echo factor");
            if (!factor) return false;
            echo_length_ = *length;
            emit(0xAA, *length << 4 | *factor);
            return true;
        }
        if (word == "pitch") {
            if (!arity(1)) return false;
            if (words_[1] != "a" && words_[1] != "b") return fail("pitch set '" + words_[1] + "' is neither a nor b");
            emit(0xAE, words_[1] == "b" ? 0x10 : 0x00);
            return true;
        }
        if (word == "mark") {
            const std::optional<unsigned> r = arity(1) ? record(1) : std::nullopt;
            if (!r) return false;
            marked_[*r] = true;
            // A record may be marked again; the loop check then starts over from here.
            sounded_since_mark_[*r] = false;
            emit(0xFD, 0xF0 | *r);
            return true;
        }
        if (word == "repeat") {
            if (!arity(2)) return false;
            // The count goes into the low digit of the command, where 0 stands for the endless
            // loop: 'repeat 3 1' is 0xB3 0xF1.
            const std::optional<unsigned> times = operand(1, 1, 15, "repeat count");
            if (!times) return false;
            const std::optional<unsigned> r = record(2);
            if (!r || !loop_back(*r)) return false;
            emit(0xB0 | *times, 0xF0 | *r);
            last_loop_forever_ = false;
            return true;
        }
        if (word == "loop") {
            const std::optional<unsigned> r = arity(1) ? record(1) : std::nullopt;
            if (!r || !loop_back(*r)) return false;
            // A loop over settings alone would never reach an event that ends an interpreter run.
            // Repeat needs no such test, since its count runs out.
            if (!sounded_since_mark_[*r])
                return fail("loop " + words_[1] + " has no note, rest, hold or end since its mark");
            emit(0xB0, 0xF0 | *r);
            last_loop_forever_ = true;
            return true;
        }
        if (word == "curve") {
            if (!arity(2)) return false;
            const std::optional<unsigned> curve = operand(1, 0, 15, "curve");
            if (!curve) return false;
            const std::optional<unsigned> frames = operand(2, 0, 255, "curve length");
            return frames && (emit(0xC0 | *curve, *frames), true);
        }
        if (word == "slide") {
            if (!arity(3)) return false;
            if (words_[1] != "up" && words_[1] != "down")
                return fail("slide direction '" + words_[1] + "' is neither up nor down");
            // Steps share the command byte with the direction: 'slide up 4 10' is 0xD4 0x0A, and
            // down gives 0xE4 0x0A.
            const std::optional<unsigned> steps = operand(2, 1, 15, "slide steps");
            if (!steps) return false;
            const std::optional<unsigned> interval = operand(3, 0, 255, "slide interval");
            return interval && (emit((words_[1] == "up" ? 0xD0 : 0xE0) | *steps, *interval), true);
        }
        return fail("unknown word '" + word + "'");
    }

    SoundBank* bank_;
    unsigned line_ = 0;
    std::vector<std::string> words_;
    std::vector<unsigned> sound_lines_;
    std::string error_;
    bool ok_ = true;

    Track& current() { return bank_->tracks.back(); }

    bool in_track_ = false;
    unsigned track_line_ = 0;
    bool events_begun_ = false;
    std::array<bool, 4> header_set_ = {};
    std::map<std::string, unsigned> labels_;
    std::vector<Reference> references_;
    unsigned echo_length_ = 0;
    std::array<bool, kRecords> marked_ = {};
    std::array<bool, kRecords> sounded_since_mark_ = {};
    uint8_t last_ = 0;
    // Means something only while last_ is 0xB0. Both commands that lead there set it, so a new
    // track needn't reset it.
    bool last_loop_forever_ = false;
};

}  // namespace

bool parse_sound_bank(const std::string& source, SoundBank* bank, std::string* error) {
    *bank = {};
    Parser parser(bank);
    std::istringstream in(source);
    for (std::string text; std::getline(in, text);) {
        if (!parser.line(text)) return *error = parser.error(), false;
    }
    if (!parser.finish()) return *error = parser.error(), false;
    return true;
}

// Expects a bank that went through the parser: a sound whose track is missing makes at() throw.
// When this returns false the output is untouched, because it is cleared only after the last
// check.
bool layout_sound_bank(const SoundBank& bank, std::vector<uint8_t>* bytes, std::string* error) {
    if (bank.bank == 0) return *error = "no bank line", false;
    if (bank.sounds.empty()) return *error = "no sound lines", false;
    std::map<std::string, unsigned> addresses;
    // The table comes first with 4 bytes a sound, so 10 sounds put the first track 40 bytes in.
    // Addresses have to be known before the table can be written, hence the separate pass.
    unsigned address = kBankDataStart + 4 * unsigned(bank.sounds.size());
    for (const Track& track : bank.tracks) {
        addresses[track.name] = address;
        address += unsigned(track.bytes.size());
    }
    // The address is now one past the last byte, so data that ends exactly at kBankEnd fits.
    if (address > kBankEnd) {
        return *error = "the data takes " + std::to_string(address - kBankDataStart) + " bytes, " +
                        std::to_string(address - kBankEnd) + " more than the bank holds",
               false;
    }
    bytes->clear();
    for (const SoundEntry& sound : bank.sounds) {
        const unsigned track = addresses.at(sound.track);
        // Slot 3 on wave becomes 0x54 0x02, then the track address, low byte first.
        bytes->insert(bytes->end(),
                      {uint8_t(sound.slot * kSlotSize), uint8_t(sound.channel), uint8_t(track), uint8_t(track >> 8)});
    }
    for (const Track& track : bank.tracks) bytes->insert(bytes->end(), track.bytes.begin(), track.bytes.end());
    return true;
}

bool build_sound_bank(const std::string& source, std::vector<uint8_t>* bytes, std::string* error) {
    SoundBank bank;
    return parse_sound_bank(source, &bank, error) && layout_sound_bank(bank, bytes, error);
}

}  // namespace sm83tracks
