/*
 * Defines host globals; both joypad bytes start with all bits set.
 */
#include "runtime/host_interface.h"

uint8_t g_joypad_dpad = 0xFF;
uint8_t g_joypad_buttons = 0xFF;
GBAudioStats g_audio_stats = {};
