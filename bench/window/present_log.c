// Preloaded into a program under measurement: writes the wall-clock time (ns, as `date +%s%N` gives
// it) of every SDL_RenderPresent, one line each, to the file named by PRESENT_LOG, then presents as
// usual. The program itself is not changed; both the bare window and the game are measured this
// way.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*);
    static int fd = -2;
    if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    if (fd == -2) {
        const char* path = getenv("PRESENT_LOG");
        fd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644) : -1;
    }
    if (fd < 0) return;
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    char line[32];
    const int n =
        snprintf(line, sizeof line, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
    if (write(fd, line, (size_t)n) < 0) fd = -1;
}
