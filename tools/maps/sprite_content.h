// The sprite content of the cartridge from its text sources: metasprite banks
// and animation scripts, both turned into assembler source. `#` starts a
// comment; numbers are decimal, or hexadecimal with `$`.
//
// - Metasprite banks: `bank B sets N data A` first: bank B holds N sets, its
//   set table at $4008 and the sets' data from address A on. Then per set
//   `set s length L` (s from 0 up, in order; L frame-table words, 1-128),
//   followed by its frames: `frame f` and one `y x tile attr` line per piece
//   (y -127..127, x -128..127, tile 0-255, attributes without bits 3 and 7),
//   or `frame f = g` for a frame that shares frame g of the same set. Frames
//   not given are the set's empty frame. The set's frame table comes first,
//   then its frames, each ended by $80.
// - A metasprite bank with a number table: `bank B numbers M table T sets N
//   lists L pieces P end E` first: a word per metasprite number 0..M-1 at T,
//   naming its set; the N sets' frame tables together from L on; the piece
//   lists from P, ending by E (exclusive); `name N` after E gives the
//   number table's label (else metasprites_BB_number_table). Each `set`
//   line is followed by `numbers n a-b ...`, the metasprite numbers that use
//   it (every number once). One empty list at P serves every frame not
//   given; equal piece lists are kept once, in the order of first use.
// - Animation scripts: `bank B root A [name L]` (the root table at A, table
//   0 right behind it; L names the root, else `anim_BB_root`; every label
//   carries the bank: `anim_BB_table_0`, `anim_BB_script_NN`), `animations
//   N` (table 0's words), `limit E` (the scripts end by E, exclusive), then
//   `anim n [at A]: steps... end`, the steps as hex pairs `ff:dd` over one
//   or more lines, `end` the $FF $FF that closes the script (or `hold`, the
//   $FE $00 that holds frame $FF for good); `at` checks where the script
//   lands. `anim n = m` shares m's script. Scripts are placed in the order
//   given.
#pragma once

#include <string>
#include <string_view>

namespace sm83maps {

bool convert_metasprites(std::string_view text, std::string* source, std::string* error);
bool convert_scripts(std::string_view text, std::string* source, std::string* error);

}  // namespace sm83maps
