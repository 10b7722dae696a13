/*
 * Builds the device list with the default first; a requested name that isn't among the devices
 * leaves no item selected.
 */
#include "host/app/menu_settings.h"

std::vector<GBOutputDeviceItem> gb_output_device_items(const std::string& requested,
                                                       const std::vector<std::string>& devices) {
    std::vector<GBOutputDeviceItem> items;
    items.reserve(devices.size() + 1);
    items.push_back({GB_SYSTEM_DEFAULT_OUTPUT, requested.empty(), ""});
    for (const std::string& device : devices) items.push_back({device, device == requested, device});
    return items;
}
