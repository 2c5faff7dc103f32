// The screen layer and the message panel on their hot paths.
#include <benchmark/benchmark.h>

#include "core/display_headless.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/screen.h"

namespace {

void open_headless() {
  reset_screen_state();
  set_display_backend(std::make_unique<HeadlessBackend>());
  open_screen();
}

// An unchanged screen must cost about one compare of two images.
void BM_RefreshUnchanged(benchmark::State& state) {
  open_headless();
  options.special_fx = false;
  print_text(0, 0, "The same screen, again and again.");
  refresh_display();
  for (auto _ : state) refresh_display();
  reset_screen_state();
}
BENCHMARK(BM_RefreshUnchanged);

// A redraw of a panel full of messages: one line each, rows 11 to 44, so
// that no "(MORE)" pause comes.
void BM_FlushFullPanel(benchmark::State& state) {
  open_headless();
  options.special_fx = false;
  message_buffer.reset();
  for (int i = 0; i < 34; ++i) {
    message_buffer.add_message("A wall falls, number " + std::to_string(i) + ".\n", 7 + i % 8);
  }
  for (auto _ : state) message_buffer.flush_messages();
  message_buffer.reset();
  reset_screen_state();
}
BENCHMARK(BM_FlushFullPanel);

}  // namespace
