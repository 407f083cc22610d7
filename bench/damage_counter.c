// SPDX-License-Identifier: MIT
// Counts what a window repaints, from outside: every X damage report on the window over a number
// of seconds, and the pixels they cover. Works on any build of the demo, old or new.
//   damage_counter WINDOW-ID SECONDS   prints "repaints R rectangles N pixels P"
// A repaint is a burst of reports: the rectangles of one flush arrive within a millisecond or two.
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s WINDOW-ID SECONDS\n", argv[0]);
        return 2;
    }
    const xcb_window_t window = (xcb_window_t)strtoul(argv[1], NULL, 0);
    const double seconds = atof(argv[2]);
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) return 1;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_damage_id);
    if (!ext || !ext->present) return 1;
    free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), NULL));
    const xcb_damage_damage_t damage = xcb_generate_id(c);
    xcb_damage_create(c, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(c);

    // The first report covers the whole window: damage already there when the counting began.
    xcb_generic_event_t* first = xcb_wait_for_event(c);
    free(first);
    long reports = 0, bursts = 0;
    double last = 0;
    long long pixels = 0;
    const double end = now() + seconds;
    struct pollfd fd = {xcb_get_file_descriptor(c), POLLIN, 0};
    while (now() < end) {
        poll(&fd, 1, (int)((end - now()) * 1000) + 1);
        xcb_generic_event_t* e;
        while ((e = xcb_poll_for_event(c))) {
            if ((e->response_type & 0x7f) == ext->first_event + XCB_DAMAGE_NOTIFY) {
                const xcb_damage_notify_event_t* d = (const xcb_damage_notify_event_t*)e;
                ++reports;
                if (now() - last > 0.003) ++bursts;
                last = now();
                pixels += (long long)d->area.width * d->area.height;
            }
            free(e);
        }
    }
    printf("repaints %ld rectangles %ld pixels %lld\n", bursts, reports, pixels);
    xcb_disconnect(c);
    return 0;
}
