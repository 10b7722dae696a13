// SHA-256 against the standard test vectors, including every padding case.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/sha256.h"

namespace {

// Hashes known messages and compares the digests as lowercase hex text, then checks how the hash
// function treats null pointers. The value tests go through one helper that hashes the whole
// message in a single call and turns the 32 bytes into 64 characters. The null cases call the
// function directly, because they have to look at the digest buffer itself.
std::string hex_digest(const std::string& message) {
    uint8_t digest[32];
    gbrt_sha256(reinterpret_cast<const uint8_t*>(message.data()), message.size(), digest);
    std::string hex;
    // Two hex digits and the terminating zero that snprintf adds.
    char byte[3];
    for (uint8_t b : digest) {
        std::snprintf(byte, sizeof byte, "%02x", b);
        hex += byte;
    }
    return hex;
}

TEST(Sha256, StandardVectors) {
    EXPECT_EQ(hex_digest(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(hex_digest("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hex_digest("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(hex_digest(
                  "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnop"
                  "qrstnopqrstu"),
              "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1");
    // A million bytes are exactly 15,625 blocks of 64, so the padding fills a block of its own.
    EXPECT_EQ(hex_digest(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// Lengths around the block and padding boundaries (from sha256sum).
TEST(Sha256, PaddingBoundaries) {
    // Padding needs at least 9 bytes, a 0x80 marker and an 8-byte length: 55 + 9 = 64 just fits
    // one block, while 56 spills into a second.
    EXPECT_EQ(hex_digest(std::string(55, 'a')), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
    EXPECT_EQ(hex_digest(std::string(56, 'a')), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
    EXPECT_EQ(hex_digest(std::string(63, 'a')), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34");
    EXPECT_EQ(hex_digest(std::string(64, 'a')), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
    // The same edge one block later: 119 + 9 = 128 fills two blocks, and 120 needs a third.
    EXPECT_EQ(hex_digest(std::string(119, 'a')), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb");
    EXPECT_EQ(hex_digest(std::string(120, 'a')), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c");
}

TEST(Sha256, MissingBuffersDoNothing) {
    uint8_t digest[32];
    // A known filler makes a write to any of the 32 bytes visible in the loop below.
    std::memset(digest, 0x77, sizeof digest);
    gbrt_sha256(nullptr, 5, digest);
    for (uint8_t b : digest) EXPECT_EQ(b, 0x77);
    gbrt_sha256(reinterpret_cast<const uint8_t*>("abc"), 3, nullptr);
    gbrt_sha256(nullptr, 0, digest);
    EXPECT_EQ(digest[0], 0xe3) << "no data and length 0 is the empty message";
}

}  // namespace
