// The sprite content converter: metasprite banks and animation scripts to
// assembler source, and the messages for sources that do not convert.
#include "sprite_content.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace sm83maps;

// Looks for the part as one unbroken run of text, so a part that spans several lines also pins
// their order and that nothing stands between them.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Set 0 has a length of 3 but gives just frames 0 and 2, so the converter has to fill the gap at
// frame 1. Set 1 is complete and must get no filler.
TEST(Metasprites, SetTableFramesAndSharing) {
    const std::string source =
        "bank $3A sets 2 data $42E4\n"
        "set 0 length 3\n"
        "frame 0\n  -8 -4 $01 $02   # a piece\n  0 4 2 $20\n"
        "frame 2 = 0\n"
        "set 1 length 1\n"
        "frame 0\n  22 5 170 $11\n";
    // A refused source stops the test here and prints the converter's message, since the checks
    // below mean something only for converted text.
    std::string out, error;
    ASSERT_TRUE(convert_metasprites(source, &out, &error)) << error;
    EXPECT_TRUE(contains(out, "SECTION \"metasprites_3a_set_table\", ROMX[$4008], BANK[$3A]"));
    // The table has one word per set from $4008. Two sets take 4 bytes, so it ends at $400C, and
    // the ASSERT holds the assembler to that.
    EXPECT_TRUE(contains(out, "  dw metasprites_3a_set_0\n  dw metasprites_3a_set_1\n  ASSERT @ == $400C\n"));
    EXPECT_TRUE(contains(out, "ROMX[$42E4], BANK[$3A]"));
    // frame 1 is the set's empty frame, frame 2 shares frame 0
    EXPECT_TRUE(contains(out,
                         "metasprites_3a_set_0:\n  dw metasprites_3a_set_0_frame_0\n  dw metasprites_3a_set_0_empty\n"
                         "  dw metasprites_3a_set_0_frame_0\n"));
    // Signed offsets are written as two's complement bytes: -8 is $F8 and -4 is $FC. A piece is
    // four bytes in source order, and $80 closes the frame.
    EXPECT_TRUE(
        contains(out, "metasprites_3a_set_0_frame_0:\n  db $F8, $FC, $01, $02\n  db $00, $04, $02, $20\n  db $80\n"));
    EXPECT_TRUE(contains(out, "metasprites_3a_set_0_empty:\n  db $80\n"));
    // Decimal and hex may be mixed within one piece: 22 is $16 and 170 is $AA.
    EXPECT_TRUE(contains(out, "metasprites_3a_set_1_frame_0:\n  db $16, $05, $AA, $11\n  db $80\n"));
    EXPECT_FALSE(contains(out, "metasprites_3a_set_1_empty"));
}

// A source that must be refused and the message it must give. The metasprite and script suites
// share the type. The name becomes the test's suffix, so googletest needs it unique within an
// instantiation and free of spaces and punctuation.
struct Bad {
    const char* name;
    std::string source;
    std::string message;
};

class BadMetasprites : public testing::TestWithParam<Bad> {};

// The whole message is compared, so the line number in it is pinned too. Lines count from 1 and
// the head is one of them.
TEST_P(BadMetasprites, SaysWhy) {
    std::string out, error;
    EXPECT_FALSE(convert_metasprites(GetParam().source, &out, &error));
    EXPECT_EQ(error, GetParam().message);
}

const std::string HEAD = "bank $36 sets 1 data $4330\n";

// DataOverTheTable: four sets need 8 bytes from $4008, up to $400F, but the data would start at
// $400A. EndMarkAsY: a Y of -128 would be the byte $80, the frame's end mark, so Y starts at -127,
// while X, the second byte of a piece, may be -128. TooFewSets is reported on the last line,
// because the count is known only when the source ends.
INSTANTIATE_TEST_SUITE_P(
    Sources, BadMetasprites,
    testing::Values(
        Bad{"NoHead", "set 0 length 1\n", "line 1: expected `bank B sets N data A` or `bank B numbers M table T sets N lists L pieces P end E [name N]`"},
        Bad{"DataOverTheTable", "bank $36 sets 4 data $400A\n", "line 1: the data overlaps the set table"},
        Bad{"SetOutOfOrder", HEAD + "set 1 length 1\n", "line 2: set 1 out of order"},
        Bad{"TooManySets", HEAD + "set 0 length 1\nset 1 length 1\n", "line 3: more sets than the bank has"},
        Bad{"TooFewSets", "bank $36 sets 2 data $4330\nset 0 length 1\n", "line 2: the bank has 2 sets, 1 given"},
        Bad{"FrameOutsideTheTable", HEAD + "set 0 length 2\nframe 2\n",
            "line 3: frame number outside the set's frame table"},
        Bad{"FrameTwice", HEAD + "set 0 length 2\nframe 0\nframe 0\n", "line 4: frame 0 given twice"},
        Bad{"ShareOfALaterFrame", HEAD + "set 0 length 2\nframe 0 = 1\n",
            "line 3: a shared frame names a frame given before it"},
        Bad{"EndMarkAsY", HEAD + "set 0 length 1\nframe 0\n-128 0 0 0\n", "line 4: Y offset outside -127..127"},
        Bad{"XTooFar", HEAD + "set 0 length 1\nframe 0\n0 128 0 0\n", "line 4: X offset outside -128..127"},
        Bad{"BankBit", HEAD + "set 0 length 1\nframe 0\n0 0 0 $08\n", "line 4: attribute bits 3 and 7 are not used"},
        Bad{"PriorityBit", HEAD + "set 0 length 1\nframe 0\n0 0 0 $80\n",
            "line 4: attribute bits 3 and 7 are not used"},
        Bad{"ShortPiece", HEAD + "set 0 length 1\nframe 0\n0 0 0\n", "line 4: a piece is `y x tile attr`"},
        Bad{"PieceOutsideAFrame", HEAD + "set 0 length 1\n0 0 0 0\n", "line 3: a piece outside a frame"}),
    [](const testing::TestParamInfo<Bad>& info) { return std::string(info.param.name); });

TEST(Metasprites, FortyPiecesAtMost) {
    std::string source = HEAD + "set 0 length 1\nframe 0\n";
    for (int i = 0; i < 40; ++i) source += "0 0 0 0\n";
    std::string out, error;
    EXPECT_TRUE(convert_metasprites(source, &out, &error)) << error;
    EXPECT_FALSE(convert_metasprites(source + "0 0 0 0\n", &out, &error));
    EXPECT_EQ(error, "line 44: more than 40 pieces in a frame");
}

// ---- A bank with a number table -------------------------------------------

const std::string NUMBERED_HEAD = "bank $0D numbers 4 table $400F sets 2 lists $4100 pieces $4200 end $4300\n";

// In this form of bank a number leads to a set through the number table, which has one word per
// number. Numbers 0, 2 and 3 belong to set 0 and number 1 to set 1, so set 0's label appears three
// times.
TEST(NumberedMetasprites, NumberTableListsAndSharedPieces) {
    const std::string source = NUMBERED_HEAD +
                               "set 0 length 2\nnumbers 0 2-3\n"
                               "frame 0\n  -8 -8 1 0\n"
                               "frame 1 = 0\n"
                               "set 1 length 3\nnumbers $01\n"
                               "frame 0\n  -8 -8 1 0   # the same pieces as set 0's frame 0\n"
                               "frame 2\n  0 0 2 $11\n";
    std::string out, error;
    ASSERT_TRUE(convert_metasprites(source, &out, &error)) << error;
    EXPECT_TRUE(contains(out, "SECTION \"metasprites_0d_number_table\", ROMX[$400F], BANK[$0D]\n"
                              "metasprites_0d_number_table:\n  dw metasprites_0d_set_0\n  dw metasprites_0d_set_1\n"
                              "  dw metasprites_0d_set_0\n  dw metasprites_0d_set_0\n  ASSERT @ <= $4100\n"));
    // A list has one word per frame: two for set 0 and three for set 1, 10 bytes from $4100. Set
    // 1's frame 0 gets pieces_0 because its pieces are equal, without an `=` in the source. Its
    // frame 1 is not given and points at the bank's one empty frame.
    EXPECT_TRUE(contains(out, "SECTION \"metasprites_0d_lists\", ROMX[$4100], BANK[$0D]\n"
                              "metasprites_0d_set_0:\n  dw metasprites_0d_pieces_0\n  dw metasprites_0d_pieces_0\n"
                              "metasprites_0d_set_1:\n  dw metasprites_0d_pieces_0\n  dw metasprites_0d_empty\n"
                              "  dw metasprites_0d_pieces_1\n  ASSERT @ <= $4200\n"));
    // Piece labels count distinct contents instead of naming set and frame. The empty frame takes
    // 1 byte and the two others 5 each, so the pieces end at $420B, well before $4300.
    EXPECT_TRUE(contains(out, "SECTION \"metasprites_0d_pieces\", ROMX[$4200], BANK[$0D]\n"
                              "metasprites_0d_empty:\n  db $80\n"
                              "metasprites_0d_pieces_0:\n  db $F8, $F8, $01, $00\n  db $80\n"
                              "metasprites_0d_pieces_1:\n  db $00, $00, $02, $11\n  db $80\n"
                              "  ASSERT @ <= $4300\n"));
}

TEST(NumberedMetasprites, TheNumberTableNamed) {
    std::string source = NUMBERED_HEAD;
    // Goes in before the head's closing newline. Appended after it, the name would begin a line of
    // its own instead of belonging to the head.
    source.insert(source.size() - 1, " name field_frame_table");
    // Neither set gives a frame. A `set` line and its numbers are enough for the bank to convert.
    source += "set 0 length 1\nnumbers 0-1\nset 1 length 1\nnumbers 2-3\n";
    std::string out, error;
    ASSERT_TRUE(convert_metasprites(source, &out, &error)) << error;
    EXPECT_TRUE(contains(out, "BANK[$0D]\nfield_frame_table:\n  dw metasprites_0d_set_0\n"));
}

// ListsOverTheTable: four words from $400F end at $4017, past $4010. Four numbers are 0 to 3, so
// 0-4 reaches outside. The gap at $02 shows only once the source is read through, so it is
// reported on the last line, 5. The prefix differs from the one above because googletest wants
// each instantiation of a suite to have its own.
INSTANTIATE_TEST_SUITE_P(
    NumberedSources, BadMetasprites,
    testing::Values(
        Bad{"ListsOverTheTable", "bank $0D numbers 4 table $400F sets 1 lists $4010 pieces $4200 end $4300\n",
            "line 1: the lists overlap the number table"},
        Bad{"PiecesBeforeTheLists", "bank $0D numbers 4 table $400F sets 1 lists $4100 pieces $4100 end $4300\n",
            "line 1: expected table < lists < pieces < end"},
        Bad{"NumbersWithoutATable", HEAD + "set 0 length 1\nnumbers 0\n",
            "line 3: `numbers` only in a bank with a number table"},
        Bad{"NumberTwice", NUMBERED_HEAD + "set 0 length 1\nnumbers 0-2\nset 1 length 1\nnumbers 2-3\n",
            "line 5: metasprite $02 given twice"},
        Bad{"NumberOutside", NUMBERED_HEAD + "set 0 length 1\nnumbers 0-4\n",
            "line 3: not a metasprite number or range: 0-4"},
        Bad{"BackwardRange", NUMBERED_HEAD + "set 0 length 1\nnumbers 3-1\n",
            "line 3: not a metasprite number or range: 3-1"},
        Bad{"NumberWithoutASet", NUMBERED_HEAD + "set 0 length 1\nnumbers 0-1\nset 1 length 1\nnumbers 3\n",
            "line 5: metasprite $02 has no set"},
        Bad{"NumbersAfterAFrame", NUMBERED_HEAD + "set 0 length 1\nframe 0\nnumbers 0-3\nset 1 length 1\n",
            "line 4: `numbers` follows its `set` line"}),
    [](const testing::TestParamInfo<Bad>& info) { return std::string(info.param.name); });

const std::string SCRIPT_HEAD = "bank $35 root $445D\nanimations 3\nlimit $4480\n";

// `at` states where a script must land and does not move it. Scripts are laid out in source order:
// animation 2 takes 10 bytes from $4465, then animation 0 takes 4 from $446F and ends at $4473,
// within the limit of $4480.
TEST(Scripts, RootTableAndScriptsInOrder) {
    const std::string source = SCRIPT_HEAD +
                               "anim 2 at $4465: 00:03 1f:01\n"
                               "   fd:69 fe:04 end   # over two lines\n"
                               "anim 0: ff:ff end\n"
                               "anim 1 = 2\n";
    std::string out, error;
    ASSERT_TRUE(convert_scripts(source, &out, &error)) << error;
    // The words stand in number order whatever the order of the scripts. Animation 1 has no label
    // of its own and repeats that of 02.
    EXPECT_TRUE(contains(out,
                         "SECTION \"anim_35_root\", ROMX[$445D], BANK[$35]\nanim_35_root:\n"
                         "  dw anim_35_table_0\nanim_35_table_0:\n"
                         "  dw anim_35_script_00\n  dw anim_35_script_02\n  dw anim_35_script_02\n"));
    // `end` writes $FF, $FF. A step ff:ff writes the same two bytes but does not close the script
    // in the source, so animation 0 comes out with both pairs.
    EXPECT_TRUE(contains(out,
                         "anim_35_script_02:\n  db $00, $03, $1F, $01, $FD, $69, $FE, $04, $FF, $FF\n"
                         "anim_35_script_00:\n  db $FF, $FF, $FF, $FF\n"));
}

// A named root; the other labels still carry the bank.
TEST(Scripts, NamedRoot) {
    // The source has no `limit` line, which shows that the line is optional.
    std::string out, error;
    ASSERT_TRUE(convert_scripts("bank $05 root $40D4 name field_anim_tables\nanimations 1\nanim 0: 00:01 end\n", &out,
                                &error))
        << error;
    EXPECT_TRUE(contains(out,
                         "SECTION \"field_anim_tables\", ROMX[$40D4], BANK[$05]\nfield_anim_tables:\n"
                         "  dw anim_05_table_0\nanim_05_table_0:\n  dw anim_05_script_00\nanim_05_script_00:\n"));
}

class BadScripts : public testing::TestWithParam<Bad> {};

TEST_P(BadScripts, SaysWhy) {
    std::string out, error;
    EXPECT_FALSE(convert_scripts(GetParam().source, &out, &error));
    EXPECT_EQ(error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BadScripts,
    testing::Values(Bad{"AnimBeforeTheHead", "anim 0: end\n", "line 1: `bank`, `root` and `animations` come first"},
                    Bad{"WrongPlace", SCRIPT_HEAD + "anim 0 at $4470: 00:01 end\nanim 1 = 0\nanim 2 = 0\n",
                        "line 4: the script lands at $4465, not $4470"},
                    Bad{"NoEnd", SCRIPT_HEAD + "anim 0: 00:01\n", "line 4: the last script has no `end`"},
                    Bad{"BadStep", SCRIPT_HEAD + "anim 0: 00-01 end\n",
                        "line 4: a step is two hex bytes `ff:dd`: 00-01"},
                    Bad{"StepsAfterTheEnd", SCRIPT_HEAD + "anim 0: 00:01 end 01:01\n", "line 4: steps after `end`"},
                    Bad{"Twice", SCRIPT_HEAD + "anim 0: end\nanim 0: end\n", "line 5: animation given twice"},
                    Bad{"Missing", SCRIPT_HEAD + "anim 0: end\nanim 1: end\n", "line 5: animation $02 has no script"},
                    Bad{"OutsideTheTable", SCRIPT_HEAD + "anim 3: end\n", "line 4: animation number outside the table"},
                    Bad{"ShareOfAShare", SCRIPT_HEAD + "anim 0: end\nanim 1 = 2\nanim 2 = 0\n",
                        "line 5: a shared script names an animation with a script of its own"},
                    Bad{"PastTheLimit", "bank $35 root $445D\nanimations 1\nlimit $4462\nanim 0: 00:01 end\n",
                        "line 4: the scripts end at $4465, past $4462"}),
    [](const testing::TestParamInfo<Bad>& info) { return std::string(info.param.name); });

}  // namespace
