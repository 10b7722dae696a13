// SHA-256 (FIPS 180-4) of a byte block; the digest in its standard
// big-endian byte order.
#pragma once

#include <cstddef>
#include <cstdint>

void gbrt_sha256(const uint8_t* data, size_t length, uint8_t out[32]);
