// GLSL programs. Each shader body is written once and gets a version header for the context it runs on
// ("#version 330 core", or "#version 300 es" with precisions), so the same source serves desktops and phones.
#pragma once
#include <epoxy/gl.h>

#include <string>

#include "engine/render/gl/context.h"

namespace engine::render {

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Compiles and links; false with the compiler's log, prefixed by the program's name, when it fails.
    /// `defines` ("#define X\n" lines) go between the version header and both bodies.
    bool build(GlApi api, const std::string& name, const char* vertexBody, const char* fragmentBody, std::string& error,
               const std::string& defines = {});
    void use() const { glUseProgram(id_); }
    /// Location of a uniform (-1 when the program has none by that name: setting it does nothing).
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

    /// The version header for an API.
    static std::string header(GlApi api);

private:
    GLuint id_ = 0;
};

}  // namespace engine::render
