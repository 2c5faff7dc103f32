// What the builders of the fixed special levels share: putting terrains on
// cells, dividing an area into rooms, finding a free block, joining rooms
// with doors, and the stairs that link the level to its neighbours.
//
// A builder works on the level's map and reads the global level for its id,
// hero, links and level records. Every cell write is clipped to the map:
// some layouts reach beyond its 40 x 24 cells, and those cells do not exist.
#pragma once

#include <cstdint>
#include <string>

class CELL;
class MAP;
class SCHODY;

// One room of a builder's list; what the bounds and the tag mean is the
// builder's own.
struct ROOM_RECT {
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
  int32_t tag = 0;
};

// The cell takes the terrain (terrain assignment); nothing outside the map.
void put_terrain(MAP& map, int32_t x, int32_t y, const CELL& terrain);
// The cell lies inside the map and is that terrain (by name).
bool is_terrain(const MAP& map, int32_t x, int32_t y, const CELL& terrain);
// Every cell of the map takes the terrain.
void fill_map(MAP& map, const CELL& terrain);

// Recursive division of the rectangle (bounds inclusive) by walls of the
// wall terrain with gaps of the gap terrain in them.
void divide_area(MAP& map, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CELL& wall,
                 const CELL& gap);

// Up to 1000 random tries for a (w + 1) x (h + 1) block of cells that all are
// the terrain (cells off the map are not checked), its corner on a grid of
// `step` cells from (2, 2). True with the corner in x, y; false after the
// last try (x, y then hold it). `step` is at least 1.
bool find_area(const MAP& map, const CELL& terrain, int32_t& x, int32_t& y, int32_t w, int32_t h,
               int32_t step);

// Turns single wall cells between open areas into "Drawing Door (closed)"
// until every area reaches every other. False, with no door placed, for
// fewer than 5 or more than 29 areas; false after 1001 rounds, the doors
// placed so far left standing.
bool connect_rooms_with_doors(MAP& map);

// A new stairs record at the end of the map's list; its cell takes the
// stairs terrain and the stairs flag (inside the map only).
SCHODY* add_stairs_record(MAP& map, int32_t x, int32_t y, const CELL& stairs_terrain,
                          const std::string& target, const std::string& description,
                          uint8_t leads_down, int32_t link);

enum class STAIRS_DIRECTION { down, up };

// Where linked stairs go.
enum class STAIRS_CELL {
  random_floor,           // a "Floor" cell in columns 1 ... 37, rows 1 ... 21
  random_floor_whole_map, // a "Floor" cell anywhere
  floor_block,            // one cell in from the corner of a 4 x 4 "Floor" block
};

// One stairs record, link 1, for every level linked to the current one:
// down to its exits, up from its entrances, described as the prefix and the
// target's level name. The up stairs to "START" are left out when asked.
// A map without room for a record (no floor cell left) gets no more records
// instead of searching for ever.
void place_linked_stairs(MAP& map, STAIRS_DIRECTION direction, const std::string& prefix,
                         STAIRS_CELL rule, bool skip_start = false);

// Draws x := 1 + random_below(37), y := 1 + random_below(21) until the cell
// is "Floor"; false without a draw when no cell of that range is.
bool random_floor_cell(const MAP& map, const CELL& floor, int32_t& x, int32_t& y);

// Where stairs stand that a plan puts at (x, y) off the map: on the floor
// cell nearest to it that the stairs already on the map reach by steps
// north, east, south and west (doors count as open), so that every stairs
// of the level leads to the others; with no stairs on the map yet, on the
// nearest floor cell of the largest area. Ties go to the lower column, then
// the lower row. False, x and y unchanged, without such a cell.
bool off_map_stairs_cell(const MAP& map, const CELL& floor, int32_t& x, int32_t& y);
