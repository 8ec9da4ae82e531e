/* Draws the sandbox scene's placeholder sheet (Placeholders.png + Placeholders.json).
   Run once by hand when the placeholders change:
     cc placeholders.c $(pkg-config --cflags --libs cairo) -lm -o /tmp/placeholders && /tmp/placeholders . */
#include <cairo.h>
#include <math.h>
#include <stdio.h>

/* Position and size are in sheet pixels from the top left; px and py go to the JSON as the pivot. */
typedef struct { const char *name; int x, y, w, h; double px, py; } Frame;

/* The order is tied to the case numbers in main, so a new entry belongs at the end or the cases
   must be renumbered. Neighbours stand 4 pixels apart (2 + 128 + 4 = 134), and everything must fit
   the 640 x 360 surface: Ground ends at y = 260 + 96 = 356. */
static const Frame frames[] = {
    {"Crate", 2, 2, 128, 128, 0.5, 0.0},
    {"Ball", 134, 2, 100, 100, 0.5, 0.5},
    {"Sun", 238, 2, 140, 140, 0.5, 0.5},
    {"Hero", 382, 2, 120, 160, 0.5, 0.0},
    {"Arrow", 506, 2, 96, 48, 0.5, 0.5},
    {"ButtonIdle", 2, 166, 260, 90, 0.5, 0.5},
    {"ButtonPressed", 266, 166, 260, 90, 0.5, 0.5},
    {"Ground", 2, 260, 512, 96, 0.5, 1.0},
};

/* Strokes the current path and consumes it, which is why callers fill with cairo_fill_preserve
   first. Half the width falls outside the path, so shapes are inset to leave room for it. */
static void outline(cairo_t *c, double w) {
    cairo_set_source_rgb(c, 0.12, 0.09, 0.08);
    cairo_set_line_width(c, w);
    cairo_stroke(c);
}

/* Adds a closed path without painting it. Cairo's y axis points down, so the arcs run clockwise
   from the top right corner, and cairo_arc joins each to the one before with a straight edge. The
   radius must not exceed half of either side. */
static void rounded(cairo_t *c, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(c);
    cairo_arc(c, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(c, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(c, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(c, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(c);
}

static void crate(cairo_t *c, double w, double h) {
    cairo_rectangle(c, 5, 5, w - 10, h - 10);
    cairo_set_source_rgb(c, 0.72, 0.48, 0.24);
    cairo_fill_preserve(c);
    outline(c, 6);
    cairo_move_to(c, 10, 10); cairo_line_to(c, w - 10, h - 10);
    cairo_move_to(c, w - 10, 10); cairo_line_to(c, 10, h - 10);
    cairo_set_source_rgb(c, 0.5, 0.31, 0.14);
    cairo_set_line_width(c, 10);
    cairo_stroke(c);
}

/* The radius comes from the width alone, so the frame should be square. For 100 pixels it is 45,
   and the outline reaches 48, leaving 2 pixels free. */
static void ball(cairo_t *c, double w, double h, double r, double g, double b) {
    cairo_arc(c, w / 2, h / 2, w / 2 - 5, 0, 2 * M_PI);
    cairo_set_source_rgb(c, r, g, b);
    cairo_fill_preserve(c);
    outline(c, 6);
    cairo_arc(c, w * 0.36, h * 0.34, w * 0.12, 0, 2 * M_PI);
    cairo_set_source_rgba(c, 1, 1, 1, 0.7);
    cairo_fill(c);
}

/* Vertical positions are fixed for a frame 160 high. The body starts at y = 70 and the head
   reaches down to 45 + 36 = 81, so they overlap and the head, painted later, covers the seam. */
static void hero(cairo_t *c, double w, double h) {
    rounded(c, 25, 70, w - 50, h - 76, 18); /* body */
    cairo_set_source_rgb(c, 0.45, 0.7, 0.35);
    cairo_fill_preserve(c);
    outline(c, 6);
    cairo_arc(c, w / 2, 45, 36, 0, 2 * M_PI); /* head */
    cairo_set_source_rgb(c, 0.55, 0.82, 0.45);
    cairo_fill_preserve(c);
    outline(c, 6);
    cairo_arc(c, w / 2 + 16, 40, 9, 0, 2 * M_PI); /* one big eye: the figure faces right */
    cairo_set_source_rgb(c, 1, 1, 1);
    cairo_fill_preserve(c);
    outline(c, 3);
    cairo_arc(c, w / 2 + 20, 40, 4, 0, 2 * M_PI);
    cairo_set_source_rgb(c, 0.1, 0.1, 0.1);
    cairo_fill(c);
    cairo_move_to(c, w / 2 + 4, 100); /* arm reaching forward */
    cairo_line_to(c, w - 6, 96);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(c, 0.12, 0.09, 0.08);
    cairo_set_line_width(c, 16);
    /* The path is kept for a second, narrower stroke: 8 pixels of green over 16 of dark leave a 4
       pixel border on both sides. */
    cairo_stroke_preserve(c);
    cairo_set_source_rgb(c, 0.55, 0.82, 0.45);
    cairo_set_line_width(c, 8);
    cairo_stroke(c);
}

static void arrow(cairo_t *c, double w, double h) {
    /* Runs round the shape from the top of the shaft's tail: the head starts at 60% of the width
       and its tip sits at half height. */
    cairo_move_to(c, 5, h * 0.3); cairo_line_to(c, w * 0.6, h * 0.3); cairo_line_to(c, w * 0.6, 4);
    cairo_line_to(c, w - 4, h / 2); cairo_line_to(c, w * 0.6, h - 4); cairo_line_to(c, w * 0.6, h * 0.7);
    cairo_line_to(c, 5, h * 0.7); cairo_close_path(c);
    cairo_set_source_rgb(c, 0.95, 0.3, 0.25);
    cairo_fill_preserve(c);
    outline(c, 4);
}

/* The idle button has a dark shadow below its face. The pressed one drops the shadow and moves the
   face 6 pixels right and down, so it looks pushed in. */
static void button(cairo_t *c, double w, double h, int pressed) {
    double d = pressed ? 6 : 0;
    if (!pressed) {
        rounded(c, 8, 14, w - 14, h - 18, 22);
        cairo_set_source_rgb(c, 0.1, 0.3, 0.12);
        cairo_fill(c);
    }
    rounded(c, 5 + d, 5 + d, w - 14, h - 18, 22);
    if (pressed) cairo_set_source_rgb(c, 0.22, 0.55, 0.25);
    else cairo_set_source_rgb(c, 0.32, 0.75, 0.34);
    cairo_fill_preserve(c);
    outline(c, 5);
}

static void ground(cairo_t *c, double w, double h) {
    cairo_rectangle(c, 0, 18, w, h - 18);
    cairo_set_source_rgb(c, 0.93, 0.8, 0.52);
    cairo_fill(c);
    /* The last dot is centred at 20 + 11 * 43 = 493, inside the 512 pixel width; the heights cycle
       through 50, 62 and 74. */
    for (int i = 0; i < 12; ++i) {
        cairo_arc(c, 20 + i * 43, 50 + (i % 3) * 12, 4, 0, 2 * M_PI);
        cairo_set_source_rgb(c, 0.8, 0.66, 0.4);
        cairo_fill(c);
    }
    /* Painted after the sand, covering its top 4 pixels so that no gap shows between the two. */
    cairo_rectangle(c, 0, 4, w, 18);
    cairo_set_source_rgb(c, 0.36, 0.66, 0.3);
    cairo_fill(c);
    cairo_move_to(c, 0, 4); cairo_line_to(c, w, 4);
    outline(c, 5);
}

int main(int argc, char **argv) {
    const char *dir = argc > 1 ? argv[1] : ".";
    cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 360);
    cairo_t *c = cairo_create(s);
    for (unsigned i = 0; i < sizeof frames / sizeof frames[0]; ++i) {
        const Frame *f = &frames[i];
        /* Lets the shapes draw from their own origin and cuts off what spills over the frame. A
           clip can only shrink, so without the matching restore the next frame would have nothing
           left to draw in. The restore also undoes line caps and colours. */
        cairo_save(c);
        cairo_rectangle(c, f->x, f->y, f->w, f->h);
        cairo_clip(c);
        cairo_translate(c, f->x, f->y);
        switch (i) {
            case 0: crate(c, f->w, f->h); break;
            case 1: ball(c, f->w, f->h, 0.9, 0.25, 0.2); break;
            case 2: ball(c, f->w, f->h, 1.0, 0.85, 0.2); break;
            case 3: hero(c, f->w, f->h); break;
            case 4: arrow(c, f->w, f->h); break;
            case 5: button(c, f->w, f->h, 0); break;
            case 6: button(c, f->w, f->h, 1); break;
            case 7: ground(c, f->w, f->h); break;
        }
        cairo_restore(c);
    }
    char path[1024];
    snprintf(path, sizeof path, "%s/Placeholders.png", dir);
    /* cairo writes un-premultiplied PNG pixels. */
    if (cairo_surface_write_to_png(s, path) != CAIRO_STATUS_SUCCESS) return 1;
    snprintf(path, sizeof path, "%s/Placeholders.json", dir);
    FILE *out = fopen(path, "w");
    if (!out) return 1;
    /* At 100 pixels per unit the 128 pixel crate measures 1.28 units. */
    fprintf(out, "{\n  \"pixelsPerUnit\": 100,\n  \"frames\": {\n");
    for (unsigned i = 0; i < sizeof frames / sizeof frames[0]; ++i) {
        const Frame *f = &frames[i];
        /* The last entry gets no comma, as JSON forbids a trailing one. */
        fprintf(out, "    \"%s\": {\"x\": %d, \"y\": %d, \"w\": %d, \"h\": %d, \"pivot\": [%g, %g]}%s\n", f->name, f->x,
                f->y, f->w, f->h, f->px, f->py, i + 1 < sizeof frames / sizeof frames[0] ? "," : "");
    }
    fprintf(out, "  }\n}\n");
    fclose(out);
    cairo_destroy(c);
    cairo_surface_destroy(s);
    return 0;
}
