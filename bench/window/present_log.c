// Preloaded into a program under measurement: for every SDL_RenderPresent, writes one line to the
// file named by PRESENT_LOG: the wall-clock time (ns, as `date +%s%N` gives it) when the present
// returned, and the ns from the return of the last drawing call before it (clear, copy, fill) to
// that time, how long a drawn frame took to reach the window (0 when nothing was drawn since the
// previous present). The program itself is not changed; both the bare window and the game are
// measured this way.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;
typedef struct SDL_Rect SDL_Rect;
typedef struct SDL_FRect SDL_FRect;
typedef struct SDL_FPoint SDL_FPoint;

static long long g_last_draw;  // ns, 0 when nothing was drawn since the last present

static long long WallNow(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

// A drawing call: calls the real one, then notes when it returned.
#define DRAWING_CALL(name, params, args)                             \
    int name params {                                                \
        typedef int(*Real) params;                                   \
        static Real real;                                            \
        if (!real) real = (Real)dlsym(RTLD_NEXT, #name);             \
        const int result = real args;                                \
        g_last_draw = WallNow();                                     \
        return result;                                               \
    }

DRAWING_CALL(SDL_RenderClear, (SDL_Renderer * r), (r))
DRAWING_CALL(SDL_RenderCopy, (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d),
             (r, t, s, d))
DRAWING_CALL(SDL_RenderCopyF,
             (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d),
             (r, t, s, d))
DRAWING_CALL(SDL_RenderCopyExF,
             (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d, double a,
              const SDL_FPoint* c, int f),
             (r, t, s, d, a, c, f))
DRAWING_CALL(SDL_RenderFillRectF, (SDL_Renderer * r, const SDL_FRect* rect), (r, rect))

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static int fd = -2;
    static void (*real)(SDL_Renderer*);
    if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    const long long now = WallNow();
    const long long drawn = g_last_draw ? now - g_last_draw : 0;
    g_last_draw = 0;
    if (fd == -2) {
        const char* path = getenv("PRESENT_LOG");
        fd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644) : -1;
    }
    if (fd < 0) return;
    char line[48];
    const int n = snprintf(line, sizeof line, "%lld %lld\n", now, drawn);
    if (write(fd, line, (size_t)n) < 0) fd = -1;
}
