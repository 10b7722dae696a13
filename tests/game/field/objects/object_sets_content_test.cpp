// The map object table in the image against its source: every map of the
// census has its entry (the progress byte and sets of the source, the maps
// without sets the shared empty one), the rows lie inside their maps, the
// table ends by 02:7DCF with $FF behind it to 02:7FFF, and every progress
// byte stays below the set count of every map that uses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "built_content.h"
#include "home/map_engine/map_model.h"
#include "home/text/text_fixture.h"
#include "map_content.h"
#include "home/map_engine/test_map.h"
#include "object_tables.h"
#include "test_content.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr int MAP_GROUPS = 0x36;

struct Census {
    sm83maps::MapGroups groups;
    sm83maps::ObjectSets sets;
    // the maps of each group, group 0 the two world maps
    std::vector<std::string> maps_of(int group) const {
        if (group == 0) return {"world1", "world2"};
        const auto found = groups.groups.find(group);
        if (found == groups.groups.end()) return groups.others->maps;
        return groups.groups.at(found->second.same_as ? found->second.same_as : group).maps;
    }
};

const Census& census() {
    static const Census c = [] {
        Census c;
        std::string error;
        EXPECT_TRUE(sm83maps::parse_groups(map_source_text("groups.txt"), &c.groups, &error)) << error;
        EXPECT_TRUE(
            sm83maps::parse_object_sets(map_source_text("../../field/objects/object_sets.txt"), &c.sets, &error))
            << error;
        return c;
    }();
    return c;
}

// The group a `same` group's maps belong to.
int own_group(int group) {
    const auto found = census().groups.groups.find(group);
    return found != census().groups.groups.end() && found->second.same_as ? found->second.same_as : group;
}

TEST(ObjectSetsContent, EveryMapHasItsEntryAndTheTableEndsInPlace) {
    const ObjectImage image = builtin_image();  // the image the machines load
    uint16_t end = 0;
    auto note = [&](uint16_t after) { end = std::max(end, after); };
    note(uint16_t(MAP_OBJECT_TABLE + 2 * MAP_GROUPS));
    for (int group = 0; group < MAP_GROUPS; ++group) {
        const std::vector<std::string> maps = census().maps_of(group);
        const uint16_t map_words = object_table_word(image, uint16_t(MAP_OBJECT_TABLE + 2 * group));
        note(uint16_t(map_words + 2 * maps.size()));
        for (size_t number = 0; number < maps.size(); ++number) {
            SCOPED_TRACE("group " + std::to_string(group) + " map " + std::to_string(number));
            const uint16_t entry = object_entry(uint8_t(group), uint8_t(number), image);
            const auto given = census().sets.maps.find({own_group(group), int(number)});
            const bool has_sets = given != census().sets.maps.end();
            EXPECT_EQ(object_table_word(image, entry), has_sets ? given->second.progress : census().sets.others_progress);
            const size_t sets = has_sets ? given->second.sets.size() : 1;
            note(uint16_t(entry + 2 + 2 * sets));
            for (size_t s = 0; s < sets; ++s) {
                const std::vector<Bytes> rows = object_rows(entry, uint8_t(s), image);
                ASSERT_EQ(rows.size(), has_sets ? given->second.sets[s].size() : 0) << "set " << s;
                for (size_t i = 0; i < rows.size(); ++i) {
                    const sm83maps::ObjectRow& r = given->second.sets[s][i];
                    EXPECT_EQ(rows[i], (Bytes{r.kind, r.sprite, r.x, r.y, r.script, r.facing})) << "set " << s;
                }
                note(uint16_t(object_table_word(image, uint16_t(entry + 2 + 2 * s)) + 6 * rows.size() + 1));
            }
        }
    }
    EXPECT_LE(end, OBJECT_TABLE_END) << "the table ends by 02:7DCF";
    for (uint16_t at = end; at != 0x8000; ++at) {
        if (object_table_byte(image, at) != 0xFF) {
            ADD_FAILURE() << "byte 02:" << std::hex << at << " behind the table";
            break;
        }
    }
}

TEST(ObjectSetsContent, RowsLieInsideTheirMaps) {
    for (const auto& [key, entry] : census().sets.maps) {
        const std::string name = census().maps_of(key.first).at(size_t(key.second));
        int wide = 128, high = 128;
        if (name == "world2") {
            wide = high = 256;
        } else if (name != "world1") {
            const sm83maps::MapSource map = map_source(name);
            wide = map.cells_wide, high = map.cells_high;
        }
        for (const auto& set : entry.sets) {
            for (const sm83maps::ObjectRow& r : set) {
                EXPECT_LT(r.x, wide) << name;
                EXPECT_LT(r.y, high) << name;
            }
        }
    }
}

// After a new game every progress byte is 0; the bytes that the field's
// code advances ($D1AF after a special battle, $D1B7 at a story event) need
// a second set on every map that uses them.
TEST(ObjectSetsContent, ProgressBytesStayBelowEverySetCount) {
    std::map<int, size_t> fewest;  // progress byte -> the smallest set count of its maps
    auto use = [&](int progress, size_t sets) {
        const auto found = fewest.find(progress);
        fewest[progress] = found == fewest.end() ? sets : std::min(found->second, sets);
    };
    use(census().sets.others_progress, 1);
    for (const auto& [key, entry] : census().sets.maps) use(entry.progress, entry.sets.size());
    for (const auto& [progress, sets] : fewest) {
        EXPECT_GE(sets, 1u) << std::hex << progress;
        if (progress == 0xD1AF || progress == 0xD1B7) {
            EXPECT_GE(sets, 2u) << std::hex << progress;
        }
    }
    sm83maps::ObjectSets test_sets;
    std::string error;
    ASSERT_TRUE(sm83maps::parse_object_sets(
        test_source_text("field/objects/fixture/object_sets.txt"), &test_sets, &error))
        << error;
    EXPECT_GE(test_sets.maps.at({2, 0}).sets.size(), 8u) << "the test map's eight sets";
}

// The figures the sets show are their own: every sprite row's block (type
// and variant) differs from the plain figure of the types without a picture
// and from every other (type, variant) the sets use.
TEST(ObjectSetsContent, TheSetsFiguresAreDistinct) {
    const Bytes plain = built_content("field/sprites/plain.2bpp");
    std::map<Bytes, std::pair<int, int>> seen;
    for (const auto& [key, entry] : census().sets.maps) {
        for (const auto& set : entry.sets) {
            for (const sm83maps::ObjectRow& r : set) {
                if (r.kind & 0x20) continue;  // a background block
                const Bytes block = sprite_block(r.sprite, r.facing);
                SCOPED_TRACE("type " + std::to_string(r.sprite) + " variant " + std::to_string(r.facing));
                EXPECT_NE(Bytes(block.begin(), block.begin() + 0x80), plain);
                const std::pair<int, int> figure{r.sprite, r.facing};
                const auto placed = seen.emplace(block, figure);
                EXPECT_EQ(placed.first->second, figure) << "like another";
            }
        }
    }
}

}  // namespace
