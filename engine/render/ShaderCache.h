#pragma once
// Programs by key. The standard programs are made on first use, each with a
// vertex source of the standard attributes and a plain fragment source, bound
// and linked. `reloadDefaultShaders` links every program again, as after the
// GL context was re-created. Main thread only.
#include <map>
#include <string>

namespace engine {

class GLProgram;

class ShaderCache {
  public:
    static constexpr const char* POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
    static constexpr const char* POSITION_TEXTURE_COLOR_ALPHA_TEST = "ShaderPositionTextureColorAlphaTest";
    static constexpr const char* POSITION_COLOR = "ShaderPositionColor";
    static constexpr const char* POSITION_TEXTURE = "ShaderPositionTexture";
    static constexpr const char* POSITION_U_COLOR = "ShaderPosition_uColor";
    static constexpr const char* POSITION_LENGTH_TEXTURE_COLOR = "ShaderPositionLengthTextureColor";
    // The standard vertex program of textured, coloured quads.
    static const char* positionTextureColorVertex();

    static ShaderCache* getInstance();
    static void destroyInstance();

    void loadDefaultShaders();
    // Re-links every cached program; returns how many.
    size_t reloadDefaultShaders();
    unsigned getReloadCount() const { return m_reloads; }
    // Null when the key is unknown.
    GLProgram* programForKey(const std::string& key) const;
    // Retains the program; replaces one of the same key.
    void addProgram(GLProgram* program, const std::string& key);
    // programForKey(POSITION_TEXTURE_COLOR), kept at hand: every sprite and
    // label made asks for it.
    GLProgram* positionTextureColor() const { return m_positionTextureColor; }
    size_t getProgramCount() const { return m_programs.size(); }

  private:
    ShaderCache();
    ~ShaderCache();

    std::map<std::string, GLProgram*> m_programs;  // retained
    GLProgram* m_positionTextureColor = nullptr;   // one of m_programs
    unsigned m_reloads = 0;
};

}  // namespace engine
