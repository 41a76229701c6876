// What the OpenGL window-system layer shows to the render libraries; everything else stays hidden.
#pragma once

#define KORVANT_GL_API __attribute__((visibility("default")))
