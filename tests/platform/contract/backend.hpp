// Hooks each backend's test build provides, so the same contract tests run on every backend.
#pragma once

// Brings the backend to a fresh state for one test: started, every object released, default
// drawing state, a window open with the logical size 640 x 480, the back buffer cleared to black.
void BackendSetUp();
// Releases what the test left behind.
void BackendTearDown();
// True when the backend lets tests script key and pad input.
bool BackendHasScriptedInput();
