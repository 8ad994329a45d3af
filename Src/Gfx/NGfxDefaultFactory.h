#pragma once

#include <cstdint>

#include "Gfx/NGfxFactory.h"
#include "Sys/NSysMap.h"
#include "Sys/NSysString.h"

// The factory with a cache: a resource is read and converted once, kept under
// its lower-cased name and shared by count. Images are ".bmp", ".tga" or the
// native image file; fonts are cut from strip images. Each cache entry keeps
// its kind, so a name cached as one kind is never answered as another: fonts
// are keyed by their name plus ".fnt", apart from their strip image.
class NGfxDefaultFactory : public NGfxFactory {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGfxDefaultFactory, NGfxFactory);

    // Process-wide options read by LoadImage; all clear at start.
    struct LoadOptions {
        // TGA images stay uncompressed alpha images.
        bool keepTgaRaw = false;
        // Images stay in the format they were read in.
        bool skipConversion = false;
        // Answer: the last LoadImage read a TGA file.
        bool lastWasTga = false;
    };
    static LoadOptions& Options() noexcept { return s_options; }

    // Sets the options for its lifetime and puts the previous ones back.
    class ScopedOptions {
    public:
        ScopedOptions(bool keepTgaRaw, bool skipConversion) noexcept;
        ~ScopedOptions();
        ScopedOptions(const ScopedOptions&) = delete;
        ScopedOptions& operator=(const ScopedOptions&) = delete;

    private:
        bool m_keepTgaRaw;
        bool m_skipConversion;
    };

    NGfxDefaultFactory() noexcept;
    ~NGfxDefaultFactory() override;

    // With a file, a native image read from it; otherwise the name opened
    // and read by its extension.
    NGfxImage* LoadImage(const char* name, NSysFile* file) override;
    // The binary form, else the text form from the same start; the images it
    // names come from LoadImage unless it holds them.
    NGfxAnimation* LoadAnimation(const char* name, NSysFile* file) override;
    // A bitmap font cut from the strip image of that name, glyphs 32-255.
    NGfxFont* LoadFont(const char* name, NSysFile* file) override;
    int32_t Release(NSysObject* object) override;
    void Purge() override;

    using NGfxFactory::Release;

    // The number of cached resources.
    int32_t GetCachedCount() const noexcept { return m_objects.GetCount(); }

protected:
    // Opens name for reading with the file class, else a plain file; null
    // when neither opens it. Derived factories map names to their folders.
    virtual NSysFile* OpenFile(const char* name);

    // The cache, for derived factories that read resources their own way.
    enum class Kind : int32_t { kImage, kAnimation, kFont };
    // The lower-cased name.
    static NSysString MakeKey(const char* name);
    // The cached object of key with one more count, or null. A hit of
    // another kind answers null with a log line; miss is true only when the
    // key is not cached at all.
    NSysObject* FindCached(const NSysString& key, Kind kind, bool& miss);
    // Enters object with two counts: the cache's and the caller's.
    void Enter(const NSysString& key, NSysObject* object, Kind kind);

    // The class used to open resources by name.
    const NSysClassInfo* m_fileClass;

private:
    struct Entry {
        NSysString name;
        NSysObject* object;
        Kind kind;
    };

    static const char* KindName(Kind kind) noexcept;
    // Drops the cache's entry of object and its count; nothing when uncached.
    void Uncache(NSysObject* object);
    // To the display format; false, with a log line naming key, when the
    // image cannot take it: unconverted, it would draw nowhere or miscoloured.
    [[nodiscard]] bool Convert(NGfxImage* image, const NSysString& key) const;
    NGfxImage* ReadImage(const NSysString& key, NSysFile* file) const;
    NGfxAnimation* ReadAnimation(NSysFile* file);

    static LoadOptions s_options;

    NSysMap<uintptr_t, Entry*> m_objects;
    NSysMap<NSysString, Entry*> m_names;
};
