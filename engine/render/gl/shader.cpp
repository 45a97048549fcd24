// Compiling and linking programs, with the version header swapped in.
#include "engine/render/gl/shader.h"

#include <vector>

namespace engine::render {

namespace {
// GL's log length counts the closing null. At least one zeroed byte is allocated, so an object
// with no log gives an empty string.
std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// Returns 0 with `error` filled on failure, so 0 doubles as the failure mark for build(). A
// program named "sky" would report "sky fragment shader: " and then the log.
GLuint compile(GLenum stage, const std::string& source, const std::string& what, std::string& error) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = what + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + infoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

// GLSL wants #version ahead of everything else, so this text must lead the source. ES gives
// fragment shaders no default precision for floats or shadow samplers, hence the extra lines.
std::string Program::header(GlApi api) {
    if (api == GlApi::Es30)
        return "#version 300 es\n"
               "precision highp float;\nprecision highp int;\n"
               "precision highp sampler2DShadow;\nprecision mediump sampler2D;\n";
    return "#version 330 core\n";
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

bool Program::build(GlApi api, const std::string& name, const char* vertexBody, const char* fragmentBody,
                    std::string& error, const std::string& defines) {
    const std::string head = header(api) + defines;
    GLuint vs = compile(GL_VERTEX_SHADER, head + vertexBody, name, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, head + fragmentBody, name, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it along with the program, so this
    // covers the failed link too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = name + " program: " + infoLog(p, true);
        glDeleteProgram(p);
        return false;
    }
    // The old program is replaced only after a successful link, so a failed rebuild leaves the
    // previous one usable. Uniform locations fetched before a rebuild belong to the old program.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    return true;
}

}  // namespace engine::render
