#pragma once
// The file format of the configuration database: nine tables and eight
// indexes, created in this order. Every statement may run again on a complete
// file without effect. There are no foreign keys; the data access operations
// keep the references between tables.
#include <array>
#include <string_view>

namespace tessaro {

struct StoreSchema {
  static constexpr std::array<std::string_view, 17> kStatements = {
      "CREATE TABLE IF NOT EXISTS t_configdata(config_id INTEGER PRIMARY KEY AUTOINCREMENT, "
      "profile INTEGER, key TEXT, value TEXT)",
      "CREATE TABLE IF NOT EXISTS t_profile_data(profile INTEGER PRIMARY KEY AUTOINCREMENT, "
      "name TEXT, status INTEGER, app TEXT, type INTEGER)",
      "CREATE INDEX IF NOT EXISTS profileindex ON t_profile_data(profile)",
      "CREATE TABLE IF NOT EXISTS t_key_macro_data(key_id INTEGER PRIMARY KEY AUTOINCREMENT, "
      "profile INTEGER, fn_layer INTEGER, key_code INTEGER, layout_value INTEGER, "
      "layout_desc TEXT, macro_type INTEGER, macro_value INTEGER, macro_value2 INTEGER, "
      "macro_value3 INTEGER, macro_desc TEXT)",
      "CREATE INDEX IF NOT EXISTS keyindex ON t_key_macro_data(key_id)",
      "CREATE TABLE IF NOT EXISTS t_key_otherdata(macro_value INTEGER PRIMARY KEY AUTOINCREMENT, "
      "macro_desc TEXT, param TEXT, type INTEGER)",
      "CREATE INDEX IF NOT EXISTS otheridindex ON t_key_otherdata(macro_value)",
      "CREATE TABLE IF NOT EXISTS t_macro_data(macro_id INTEGER PRIMARY KEY AUTOINCREMENT, "
      "play_times INTEGER, delay_type INTEGER, delay_time INTEGER, link_count INTEGER, "
      "name TEXT)",
      "CREATE INDEX IF NOT EXISTS macroidindex ON t_macro_data(macro_id)",
      "CREATE TABLE IF NOT EXISTS t_macrorecord(record_id INTEGER PRIMARY KEY AUTOINCREMENT, "
      "macro_id INTEGER, type INTEGER, record_index INTEGER, desc TEXT, value INTEGER, "
      "delay_time INTEGER)",
      "CREATE INDEX IF NOT EXISTS macrorecordindex ON t_macrorecord(record_id)",
      "CREATE TABLE IF NOT EXISTS t_light_data(light_id INTEGER PRIMARY KEY AUTOINCREMENT, "
      "profile INTEGER, name TEXT, mode INTEGER, brightness INTEGER, speed INTEGER, "
      "direction INTEGER, colorful INTEGER, colorindex INTEGER, color_value INTEGER, "
      "config_func INTEGER, reserved INTEGER, status INTEGER)",
      "CREATE INDEX IF NOT EXISTS lightindex ON t_light_data(light_id)",
      "CREATE TABLE IF NOT EXISTS t_key_light_data(keylight_id INTEGER PRIMARY KEY "
      "AUTOINCREMENT, profile INTEGER, light_id INTEGER, key_code INTEGER, key_rgb INTEGER)",
      "CREATE INDEX IF NOT EXISTS keylightindex ON t_key_light_data(keylight_id)",
      "CREATE TABLE IF NOT EXISTS t_musiclayer_data(layer_id INTEGER PRIMARY KEY AUTOINCREMENT, "
      "profile INTEGER, name TEXT, deviceindex INTEGER, foremode INTEGER, "
      "fore_amplitude INTEGER, backmode INTEGER, backb_right INTEGER, sel INTEGER)",
      "CREATE INDEX IF NOT EXISTS musiclayerindex ON t_musiclayer_data(layer_id)",
  };

  // Indexes for the queries of the data access operations, beyond the file
  // format: without them loading a profile's keys or a macro's steps scans
  // every row of every profile or macro. Created after the format on every
  // open, so files made before them gain them; readers of the format ignore
  // them.
  static constexpr std::array<std::string_view, 5> kQueryIndexes = {
      "CREATE INDEX IF NOT EXISTS keyprofileindex ON t_key_macro_data(profile, fn_layer, "
      "key_code)",
      "CREATE INDEX IF NOT EXISTS keymacroindex ON t_key_macro_data(macro_type, macro_value)",
      "CREATE INDEX IF NOT EXISTS macrostepindex ON t_macrorecord(macro_id, record_index)",
      "CREATE INDEX IF NOT EXISTS lightprofileindex ON t_light_data(profile, mode)",
      "CREATE INDEX IF NOT EXISTS keylightidindex ON t_key_light_data(light_id)",
  };

  static constexpr std::array<std::string_view, 9> kTables = {
      "t_configdata",  "t_profile_data", "t_key_macro_data", "t_key_otherdata",   "t_macro_data",
      "t_macrorecord", "t_light_data",   "t_key_light_data", "t_musiclayer_data",
  };
};

}  // namespace tessaro
