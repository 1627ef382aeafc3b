/*
 * Keeps a program's state as plain data: initialising stores the sources, link only checks that
 * they are there, and uniform values sit in a map by name. Locations are indices into a list of
 * names, so setting by location and setting by name reach the same entry.
 */
#include "engine/render/GLProgram.h"

#include "engine/core/EngineLog.h"

namespace engine {

GLProgram* GLProgram::create(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* program = new GLProgram();
    if (!program->initWithVertexShaderByteArray(vertexSource.c_str(), fragmentSource.c_str())) {
        delete program;
        return nullptr;
    }
    program->autorelease();
    return program;
}

bool GLProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource) {
    if (vertexSource == nullptr || fragmentSource == nullptr || *vertexSource == 0 || *fragmentSource == 0) {
        EngineLog::log("shader program refused: empty source");
        return false;
    }
    m_vertexSource = vertexSource;
    m_fragmentSource = fragmentSource;
    // New sources need a new link; attributes, uniforms and counters stay as they were.
    m_linked = false;
    return true;
}

int GLProgram::getAttribute(const std::string& name) const {
    auto it = m_attributes.find(name);
    return it == m_attributes.end() ? -1 : it->second;
}

bool GLProgram::link() {
    if (m_vertexSource.empty() || m_fragmentSource.empty()) {
        EngineLog::log("shader program not linked: no sources");
        return false;
    }
    m_linked = true;
    ++m_links;
    return true;
}

void GLProgram::reset() {
    m_linked = false;
    // Values are dropped but locations are kept, so a location a caller has stored still names the
    // same uniform. Until it is set again, getUniform gives null for it.
    m_uniforms.clear();
    link();
    updateUniforms();
}

int GLProgram::getUniformLocationForName(const std::string& name) {
    auto it = m_locations.find(name);
    if (it != m_locations.end()) {
        return it->second;
    }
    // The list's size before the push is the new index: the first name gets 0, the second 1, and
    // asking for the first again gives 0. Map and list must grow together, and nothing is ever
    // removed from them.
    const int location = static_cast<int>(m_locationNames.size());
    m_locations[name] = location;
    m_locationNames.push_back(name);
    return location;
}

void GLProgram::setUniformLocationWith1f(int location, float v) {
    // A negative or unissued location is ignored silently.
    if (location >= 0 && size_t(location) < m_locationNames.size()) {
        m_uniforms[m_locationNames[size_t(location)]] = {v};
    }
}

void GLProgram::setUniformLocationWith4f(int location, float a, float b, float c, float d) {
    if (location >= 0 && size_t(location) < m_locationNames.size()) {
        m_uniforms[m_locationNames[size_t(location)]] = {a, b, c, d};
    }
}

// The pointer leads into the map, so it must not be kept across a reset.
const std::vector<float>* GLProgram::getUniform(const std::string& name) const {
    auto it = m_uniforms.find(name);
    return it == m_uniforms.end() ? nullptr : &it->second;
}

}  // namespace engine
