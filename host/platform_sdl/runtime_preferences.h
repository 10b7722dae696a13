// runtime_preferences.ini: the audio settings, the savestate slot and the
// bindings kept between runs.
#pragma once

void load_runtime_preferences();
void save_runtime_preferences();
