/*
 * Builds the standard GL programs and hands them out by key from one lazily made instance. The
 * constructor builds them all, so the first getInstance call pays for that work. The map owns one
 * reference to each program, and a separate borrowed pointer to the POSITION_TEXTURE_COLOR entry
 * is refreshed whenever the map gains or swaps programs.
 */
#include "engine/render/ShaderCache.h"

#include "engine/render/GLProgram.h"

namespace engine {
namespace {
ShaderCache* g_shaders = nullptr;

// The two varyings must keep the same names and types in kFragment, or the pair no longer links.
const char* const kVertex =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "uniform mat4 CC_MVPMatrix;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = CC_MVPMatrix * a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

const char* const kFragment =
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D CC_Texture0;\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);\n"
    "}\n";
}  // namespace

const char* ShaderCache::positionTextureColorVertex() {
    return kVertex;
}

ShaderCache* ShaderCache::getInstance() {
    if (g_shaders == nullptr) {
        g_shaders = new ShaderCache();
    }
    return g_shaders;
}

void ShaderCache::destroyInstance() {
    delete g_shaders;
    g_shaders = nullptr;
}

ShaderCache::ShaderCache() {
    loadDefaultShaders();
}

ShaderCache::~ShaderCache() {
    for (auto& entry : m_programs) {
        entry.second->release();
    }
}

void ShaderCache::loadDefaultShaders() {
    for (const char* key : {POSITION_TEXTURE_COLOR, POSITION_TEXTURE_COLOR_ALPHA_TEST, POSITION_COLOR,
                            POSITION_TEXTURE, POSITION_U_COLOR, POSITION_LENGTH_TEXTURE_COLOR}) {
        // Keys already present are kept, so a second call neither leaks a program nor overwrites
        // one set through addProgram.
        if (programForKey(key) != nullptr) {
            continue;
        }
        auto* program = new GLProgram();
        program->initWithVertexShaderByteArray(kVertex, kFragment);
        // Attribute locations only take effect at the next link, so the three bindings must come
        // before link(); uniform locations exist only after it.
        program->addAttribute(GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION);
        program->addAttribute(GLProgram::ATTRIBUTE_NAME_COLOR, GLProgram::VERTEX_ATTRIB_COLOR);
        program->addAttribute(GLProgram::ATTRIBUTE_NAME_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORDS);
        program->link();
        program->updateUniforms();
        // The map takes over the reference from new, hence no retain here, unlike in addProgram.
        m_programs[key] = program;
    }
    m_positionTextureColor = programForKey(POSITION_TEXTURE_COLOR);
}

size_t ShaderCache::reloadDefaultShaders() {
    ++m_reloads;
    // The program objects stay the same, so pointers held by sprites remain valid.
    for (auto& entry : m_programs) {
        entry.second->reset();
    }
    return m_programs.size();
}

GLProgram* ShaderCache::programForKey(const std::string& key) const {
    // A lookup with find inserts nothing; operator[] would leave null entries that the release
    // loop dereferences.
    auto it = m_programs.find(key);
    return it == m_programs.end() ? nullptr : it->second;
}

void ShaderCache::addProgram(GLProgram* program, const std::string& key) {
    if (program == nullptr) {
        return;
    }
    // Retained before the old entry is released, so adding a program again under its own key
    // cannot destroy it.
    program->retain();
    auto it = m_programs.find(key);
    if (it != m_programs.end()) {
        it->second->release();
        it->second = program;
    } else {
        m_programs[key] = program;
    }
    // The release above may have freed the program this pointer named.
    m_positionTextureColor = programForKey(POSITION_TEXTURE_COLOR);
}

}  // namespace engine
