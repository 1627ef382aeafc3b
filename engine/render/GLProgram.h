#pragma once
// A shader program as a recorded stub: the vertex and fragment sources are
// kept, attributes bound by name keep their index, linking always succeeds,
// uniforms are stored by name with their last values, and `use` counts. A
// program may carry a pixel function, which the software compositor of
// render textures runs in place of the plain "texel times vertex colour", so
// that a custom fragment program can have a visible effect on read-back.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {

class GLProgram : public Ref {
  public:
    using PixelFunction = std::function<Color4F(const Color4F& texel, const Color4F& vertexColor)>;

    // Attribute names and indices of the standard programs.
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr int VERTEX_ATTRIB_POSITION = 0;
    static constexpr int VERTEX_ATTRIB_COLOR = 1;
    static constexpr int VERTEX_ATTRIB_TEX_COORDS = 2;

    static GLProgram* create(const std::string& vertexSource, const std::string& fragmentSource);
    GLProgram() = default;

    // False (logged) when a source is empty.
    bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
    const std::string& getVertexSource() const { return m_vertexSource; }
    const std::string& getFragmentSource() const { return m_fragmentSource; }

    void addAttribute(const std::string& name, int index) { m_attributes[name] = index; }
    // -1 when not bound.
    int getAttribute(const std::string& name) const;
    // Always succeeds once sources are set; counted.
    bool link();
    bool isLinked() const { return m_linked; }
    unsigned getLinkCount() const { return m_links; }
    // Looks up the built-in uniforms after a link; counted.
    void updateUniforms() { ++m_uniformUpdates; }
    unsigned getUniformUpdateCount() const { return m_uniformUpdates; }
    void use() { ++m_uses; }
    unsigned getUseCount() const { return m_uses; }
    void setUniformsForBuiltins() { ++m_builtinSets; }
    unsigned getBuiltinSetCount() const { return m_builtinSets; }
    // Drops the link and links again (after the GL context came back).
    void reset();

    // A stable location per name (from 0, in order of first use).
    int getUniformLocationForName(const std::string& name);
    void setUniform(const std::string& name, const std::vector<float>& values) { m_uniforms[name] = values; }
    void setUniformLocationWith1f(int location, float v);
    void setUniformLocationWith4f(int location, float a, float b, float c, float d);
    void setUniformLocationWith1i(int location, int v) { setUniformLocationWith1f(location, float(v)); }
    // Null when never set.
    const std::vector<float>* getUniform(const std::string& name) const;

    void setPixelFunction(PixelFunction function) { m_pixel = std::move(function); }
    const PixelFunction& getPixelFunction() const { return m_pixel; }

  private:
    std::string m_vertexSource;
    std::string m_fragmentSource;
    std::map<std::string, int> m_attributes;
    std::map<std::string, int> m_locations;
    std::vector<std::string> m_locationNames;
    std::map<std::string, std::vector<float>> m_uniforms;
    PixelFunction m_pixel;
    bool m_linked = false;
    unsigned m_links = 0;
    unsigned m_uniformUpdates = 0;
    unsigned m_uses = 0;
    unsigned m_builtinSets = 0;
};

}  // namespace engine
