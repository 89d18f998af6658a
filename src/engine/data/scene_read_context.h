#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_codec.h"

namespace quiver::engine {

class Scene;

/// The reader's position while a scene is built: the stack of files being read (an include
/// opens a new one), the JSON path inside each, and the references waiting for the whole scene.
/// Every failure becomes one SceneError naming the file, the JSON path and what was expected.
class SceneReadContext final : public ReadContext {
  public:
    [[noreturn]] void Fail(std::string_view expected) const override;
    void PushPath(std::string_view step) override;
    void PopPath() override;
    void DeferReference(std::string reference, Binder binder) override;

    /// Reading of one file for the lifetime of a scope; `label` is how messages name it, and
    /// paths restart at its top.
    class FileScope {
      public:
        FileScope(SceneReadContext& context, std::string label);
        ~FileScope() { context_.files_.pop_back(); }
        FileScope(const FileScope&) = delete;
        FileScope& operator=(const FileScope&) = delete;

      private:
        SceneReadContext& context_;
    };

    /// Binds every deferred reference against the finished scene; throws on the first that
    /// names nothing or does not fit its field.
    void BindReferences(const Scene& scene);

  private:
    struct File {
        std::string label;
        std::vector<std::string> steps;
    };
    struct PendingReference {
        std::string reference;
        Binder binder;
        std::string where;         // "file: at /json/path"
        std::string includedFrom;  // " (included from ...)" or empty
    };

    std::string Where() const;
    std::string IncludedFrom() const;
    [[noreturn]] static void Throw(const std::string& where, std::string_view expected,
                                   const std::string& includedFrom);
    static void Bind(const Scene& scene, const PendingReference& pending);

    std::vector<File> files_;
    std::vector<PendingReference> pending_;
};

}  // namespace quiver::engine
