#pragma once

// What the page's JavaScript (src/backends/web/browser_library.js) does for the game: painting on
// the canvas with Canvas 2D, measuring text with the browser's text engine, and keeping saves in
// the browser's storage. Coordinates are output pixels of the canvas; colours are 0 to 1.

extern "C" {

// Starts a frame on a canvas of this pixel size, cleared to black, with no clip.
void sea_canvas_begin(int width, int height);
// Draws only inside this box from now on (replacing the clip before).
void sea_canvas_clip(float x, float y, float w, float h);

// Shapes: filled when `thickness` is 0, otherwise outlined with a line that wide.
enum SeaShape { kSeaRect = 0, kSeaRoundRect = 1, kSeaEllipse = 2 };
void sea_canvas_shape(int shape, float x, float y, float w, float h, float radius, float thickness,
                      float r, float g, float b, float a);
// A polygon (closed) or a polyline of `count` points at `xy` (x0, y0, x1, y1, ...); a polygon is
// filled when `thickness` is 0.
void sea_canvas_path(const float* xy, int count, int closed, float thickness, float r, float g,
                     float b, float a);

// The width of a text in the game's face at a pixel size; with `latin`, in the Latin face of
// English texts (the Japanese face drawing what it lacks).
float sea_text_width(const char* text, int pixelSize, int bold, int latin);
// The face's ascent and descent at a pixel size (the line's height is their sum).
void sea_text_metrics(int pixelSize, int bold, float* ascent, float* descent);
// One line of text with its baseline's left end at (x, y), in the face sea_text_width measures.
void sea_canvas_text(const char* text, float x, float y, int pixelSize, int bold, int latin,
                     float r, float g, float b, float a);
// Emoji fitted into a box, keeping their proportions, centred; their colours multiplied by the
// colour given.
void sea_canvas_emoji(const char* text, float x, float y, float w, float h, float r, float g,
                      float b, float a);

// Pictures: a PNG file's bytes handed over once, under a number the painter chooses, and decoded
// by the browser in the background. One that does not decode draws nothing, with one warning on
// the console naming the file.
void sea_picture_add(int picture, const unsigned char* bytes, int size, const char* name);
// How many pictures have been decoded so far: frames painted before it grew lack those.
int sea_pictures_decoded();
// A picture stretched over a box, its colours multiplied by (r, g, b), at opacity `a`; nothing
// until it is decoded.
void sea_canvas_picture(int picture, float x, float y, float w, float h, float r, float g, float b,
                        float a);

// The browser's storage. A value is -1 when the key is absent. Writing returns null when the
// value is stored, otherwise why not (to be freed by the caller): storage full, storage turned
// off, or the game open in another tab, which this tab no longer writes over.
int sea_storage_get(const char* key);
char* sea_storage_set(const char* key, int value);
char* sea_storage_remove(const char* key);
// Every key the game has stored, as a JSON object of key to bool (to be freed by the caller).
char* sea_storage_entries();
// Moves every stored value that is neither "1" nor "0" to a side key (or, when the store is too
// full for that, leaves it where it is, read as absent); a JSON array of {key, value, aside}
// for each such value (to be freed by the caller).
char* sea_storage_set_damaged_aside();

// The player's settings under their own storage key: the JSON object stored (to be freed by the
// caller; "{}" when there is none), and a write of a new one, answered as the writes above.
char* sea_settings_load();
char* sea_settings_save(const char* json);
}
