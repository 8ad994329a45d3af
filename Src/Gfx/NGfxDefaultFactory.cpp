/*
 * Loads images, animations and fonts by name and shares them through a reference-counted cache. A
 * load lower-cases the name and looks it up; on a miss it reads the file and enters the object in
 * two maps, one by object and one by name. The cache holds one reference and the caller another:
 * Release gives back the caller's, and Purge drops objects that nobody else holds. Animations and
 * fonts get their pictures through LoadImage, and static options tell it when to leave a font
 * strip as read.
 */
#include "Gfx/NGfxDefaultFactory.h"

#include <memory>

#include "Gfx/NGfxAnimation.h"
#include "Gfx/NGfxBitmapFont.h"
#include "Gfx/NGfxBmp.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxImageAlphaTE.h"
#include "Gfx/NGfxTga.h"
#include "Sys/NSysException.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysLexer.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysMemPools.h"

namespace {

constexpr int32_t kPool = 2;
constexpr uint32_t kReadFlags = NSysFile::modeRead | NSysFile::shareDenyWrite | NSysFile::typeBinary;

struct FileCloser {
    void operator()(NSysFile* file) const { delete file; }
};
using FileHolder = std::unique_ptr<NSysFile, FileCloser>;

// Deletes an object that never reached the cache.
template <class T>
void Discard(T* object) noexcept
{
    // Deleted outright instead of released, since the cache's and caller's references are added
    // later, in Enter.
    if (object)
        delete static_cast<NSysObject*>(object);
}

}  // namespace

NGfxDefaultFactory::LoadOptions NGfxDefaultFactory::s_options;

// Sets both switches for one scope and puts them back on every way out. lastWasTga is left alone,
// as it reports a result.
NGfxDefaultFactory::ScopedOptions::ScopedOptions(bool keepTgaRaw, bool skipConversion) noexcept
    : m_keepTgaRaw(s_options.keepTgaRaw), m_skipConversion(s_options.skipConversion)
{
    s_options.keepTgaRaw = keepTgaRaw;
    s_options.skipConversion = skipConversion;
}

NGfxDefaultFactory::ScopedOptions::~ScopedOptions()
{
    s_options.keepTgaRaw = m_keepTgaRaw;
    s_options.skipConversion = m_skipConversion;
}

NGfxDefaultFactory::NGfxDefaultFactory() noexcept : m_fileClass(&NSysFile::s_classRecord) {}

// Gives back the cache's own reference alone, so an object that a caller still holds outlives the
// factory.
NGfxDefaultFactory::~NGfxDefaultFactory()
{
    for (auto pos = m_objects.GetStartPosition(); pos;) {
        uintptr_t object;
        Entry* entry;
        m_objects.GetNextAssoc(pos, object, entry);
        entry->object->Release();
        delete entry;
    }
    m_objects.RemoveAll();
    m_names.RemoveAll();
}

const char* NGfxDefaultFactory::KindName(Kind kind) noexcept
{
    switch (kind) {
    case Kind::kImage:
        return "image";
    case Kind::kAnimation:
        return "animation";
    case Kind::kFont:
        return "font";
    }
    return "resource";
}

// Names that differ in case become one entry, and ReadImage can compare extensions in lower case.
// Null becomes an empty key.
NSysString NGfxDefaultFactory::MakeKey(const char* name)
{
    NSysString key(name ? name : "");
    key.MakeLower();
    return key;
}

// There are three outcomes. A hit returns the object with a new reference for the caller; an
// unknown key returns null with miss true; a key held as another kind returns null with miss
// false, which tells the loader to give up instead of entering a second object under the name.
NSysObject* NGfxDefaultFactory::FindCached(const NSysString& key, Kind kind, bool& miss)
{
    Entry* entry = nullptr;
    miss = !m_names.Lookup(key, entry);
    if (miss)
        return nullptr;
    if (entry->kind != kind) {
        NSysLog("ERROR: \"%s\" is cached as %s and cannot be loaded as %s\n", static_cast<const char*>(key),
                KindName(entry->kind), KindName(kind));
        return nullptr;
    }
    entry->object->AddRef();
    return entry->object;
}

// The two references are the cache's and the caller's; Purge's test for a count of 1 relies on
// this. Call it after a miss, or an earlier entry under the key would lose its name.
void NGfxDefaultFactory::Enter(const NSysString& key, NSysObject* object, Kind kind)
{
    object->AddRef();
    object->AddRef();
    auto* entry = new Entry{key, object, kind};
    m_objects[reinterpret_cast<uintptr_t>(object)] = entry;
    m_names[key] = entry;
}

// Frees nothing: on false the caller has to drop the image.
bool NGfxDefaultFactory::Convert(NGfxImage* image, const NSysString& key) const
{
    // Without a display mode there is no format to convert to.
    if (m_displayFormat == 0 || image->ConvertFormat(m_displayFormat, 0, nullptr))
        return true;
    NSysLog("ERROR: \"%s\" cannot be converted to the display format\n", static_cast<const char*>(key));
    return false;
}

// Tries the class set for files first, then a plain NSysFile, so the second may find what the
// first cannot open. The caller owns the file returned.
NSysFile* NGfxDefaultFactory::OpenFile(const char* name)
{
    if (NSysObject* object = m_fileClass->CreateObject(kPool)) {
        if (auto* file = dynamic_cast<NSysFile*>(object)) {
            if (file->Open(name, kReadFlags, nullptr))
                return file;
        }
        // Reached for an object of another class as well as for a file that did not open.
        delete object;
    }
    auto* file = new NSysFile();
    if (file->Open(name, kReadFlags, nullptr))
        return file;
    delete file;
    return nullptr;
}

NGfxImage* NGfxDefaultFactory::ReadImage(const NSysString& key, NSysFile* file) const
{
    const int32_t dot = key.ReverseFind('.');
    // The dot stays in: in "back.tga" it is at 4 of 8, so the last 4 characters are taken. A name
    // without a dot goes to the last branch below.
    const NSysString extension = dot >= 0 ? key.Right(key.GetLength() - dot) : NSysString();
    NGfxImage* image = nullptr;
    try {
        if (extension == ".bmp") {
            image = dynamic_cast<NGfxImage*>(m_imageClass->CreateObject(kPool));
            if (image && NGfxReadBmp(image, file) != 0) {
                Discard(image);
                return nullptr;
            }
        } else if (extension == ".tga") {
            auto* alpha = new NGfxImageAlphaTE();
            image = alpha;
            // Compression is part of a normal load and its failure fails the load. LoadFont has it
            // left out, because Import comes first there.
            if (NGfxReadTga(alpha, file) != 0 || (!s_options.keepTgaRaw && !alpha->Compress())) {
                Discard(image);
                return nullptr;
            }
            s_options.lastWasTga = true;
        } else if (NGfxImage::ReadFile(image, file, kPool) != 0) {
            Discard(image);
            return nullptr;
        }
    } catch (NSysException* e) {
        e->Delete();
        Discard(image);
        return nullptr;
    }
    return image;
}

// A cached name is answered without touching the file. A file passed in is read whatever the
// name's extension and stays the caller's; otherwise one is opened by name and deleted by its
// holder.
NGfxImage* NGfxDefaultFactory::LoadImage(const char* name, NSysFile* file)
{
    // Cleared before the cache is asked, so a hit does not report the TGA of an earlier load.
    s_options.lastWasTga = false;
    const NSysString key = MakeKey(name);
    bool miss = false;
    if (NSysObject* cached = FindCached(key, Kind::kImage, miss))
        return static_cast<NGfxImage*>(cached);
    if (!miss)
        return nullptr;

    NGfxImage* image = nullptr;
    if (file) {
        try {
            if (NGfxImage::ReadFile(image, file, kPool) != 0) {
                Discard(image);
                image = nullptr;
            }
        } catch (NSysException* e) {
            e->Delete();
            Discard(image);
            image = nullptr;
        }
    } else {
        FileHolder opened(OpenFile(key));
        if (opened)
            image = ReadImage(key, opened.get());
    }
    if (!image)
        return nullptr;
    // Done before Enter, so an image that fails stays out of the cache. LoadFont skips it and
    // converts the strip itself.
    if (!s_options.skipConversion && !Convert(image, key)) {
        Discard(image);
        return nullptr;
    }
    Enter(key, image, Kind::kImage);
    return image;
}

NGfxAnimation* NGfxDefaultFactory::ReadAnimation(NSysFile* file)
{
    auto* animation = dynamic_cast<NGfxAnimation*>(m_animationClass->CreateObject(kPool));
    if (!animation)
        return nullptr;
    try {
        // A caller's file need not stand at 0: one handed over at 300 is read as text from 300
        // again.
        const int32_t start = file->GetPosition();
        bool read = false;
        try {
            read = animation->Read(file);
        } catch (NSysException* e) {
            // A file that ends early is a failed read like any other.
            e->Delete();
        }
        // An exception in this block goes to the outer handler, which ends the load.
        if (!read) {
            file->Seek(start, NSysFile::begin);
            NSysLexer lexer;
            lexer.Attach(file);
            read = animation->ReadText(lexer);
        }
        if (read)
            return animation;
    } catch (NSysException* e) {
        e->Delete();
    }
    Discard(animation);
    return nullptr;
}

NGfxAnimation* NGfxDefaultFactory::LoadAnimation(const char* name, NSysFile* file)
{
    const NSysString key = MakeKey(name);
    bool miss = false;
    if (NSysObject* cached = FindCached(key, Kind::kAnimation, miss))
        return static_cast<NGfxAnimation*>(cached);
    if (!miss)
        return nullptr;

    NGfxAnimation* animation = nullptr;
    if (file) {
        animation = ReadAnimation(file);
    } else {
        FileHolder opened(OpenFile(key));
        if (opened)
            animation = ReadAnimation(opened.get());
    }
    if (!animation)
        return nullptr;

    // An image that cannot be loaded leaves its ref empty and the animation still loads; a ref
    // that already has one is passed over.
    if (!animation->IsEmbedded()) {
        for (int32_t i = 0; i < animation->GetImageCount(); ++i) {
            NGfxAnimationImageRef* ref = animation->GetImageRef(i);
            if (!ref || ref->GetImage())
                continue;
            if (NGfxImage* image = LoadImage(ref->name, nullptr)) {
                ref->SetImage(image);
                // LoadImage counted a reference for this method. If it were kept, the count would
                // never fall to 1 and Purge would hold the image for good.
                Release(image);
            }
        }
    }
    Enter(key, animation, Kind::kAnimation);
    return animation;
}

// The order of steps depends on the strip. A TGA read now is imported raw, then compressed and
// converted; another strip, or one from the cache, is converted first and then imported.
NGfxFont* NGfxDefaultFactory::LoadFont(const char* name, NSysFile*)
{
    const NSysString imageKey = MakeKey(name);
    // Every font key differs from its strip image's, whatever the extension.
    const NSysString key = imageKey + ".fnt";
    bool miss = false;
    if (NSysObject* cached = FindCached(key, Kind::kFont, miss))
        return static_cast<NGfxFont*>(cached);
    if (!miss)
        return nullptr;

    auto* font = dynamic_cast<NGfxBitmapFont*>(NGfxBitmapFont::s_classRecord.CreateObject(kPool));
    if (!font)
        return nullptr;
    NGfxImage* image = nullptr;
    bool fromTga = false;
    Entry* earlier = nullptr;
    // Asked before LoadImage, which enters the strip and would make the answer true each time.
    const bool stripWasCached = m_names.Lookup(imageKey, earlier);
    {
        ScopedOptions options(true, true);
        image = LoadImage(imageKey, nullptr);
        fromTga = s_options.lastWasTga;
    }
    if (!image) {
        Discard(font);
        return nullptr;
    }
    // The strip was entered as read: one this load entered leaves the cache
    // with the font, or a later load of the name would get it unconverted.
    const auto fail = [&]() -> NGfxFont* {
        // A strip entered by this load loses both references that Enter added, the cache's in
        // Uncache and the load's in Release; one cached earlier loses the load's alone.
        Discard(font);
        if (!stripWasCached)
            Uncache(image);
        Release(image);
        return nullptr;
    };
    if ((!fromTga && !Convert(image, key)) || !font->Import(key, image, NGfxBitmapFont::DefaultGlyphList()))
        return fail();
    if (fromTga) {
        // A strip left uncompressed cannot be drawn as a soft-edged image.
        const bool compressed = static_cast<NGfxImageAlphaTE*>(image)->Compress();
        if (!compressed)
            NSysLog("ERROR: the font strip of \"%s\" cannot be compressed\n", static_cast<const char*>(key));
        if (!compressed || !Convert(image, key))
            return fail();
    }
    // Gives back the load's reference; the strip stays cached under its own name.
    Release(image);
    Enter(key, font, Kind::kFont);
    return font;
}

int32_t NGfxDefaultFactory::Release(NSysObject* object)
{
    if (!object)
        return 0;
    // Read before the release, which may delete the object. A count of 2 answers 1; a count of 1
    // answers 0.
    const int32_t left = object->GetRefCount() - 1;
    object->Release();
    return left > 0 ? left : 0;
}

void NGfxDefaultFactory::Purge()
{
    for (auto pos = m_objects.GetStartPosition(); pos;) {
        uintptr_t object;
        Entry* entry;
        m_objects.GetNextAssoc(pos, object, entry);
        // A count of 1 is the cache's own reference. pos has already moved on, so the entry can go
        // during the walk. An object whose count falls to 1 after the walk has passed it waits for
        // the next Purge.
        if (entry->object->GetRefCount() == 1)
            Uncache(entry->object);
    }
}

void NGfxDefaultFactory::Uncache(NSysObject* object)
{
    Entry* entry = nullptr;
    if (!m_objects.Lookup(reinterpret_cast<uintptr_t>(object), entry))
        return;
    // Both maps let go of the entry before it is deleted, since the name to remove is read from
    // it. The release comes last because it may delete the object.
    m_objects.RemoveKey(reinterpret_cast<uintptr_t>(object));
    m_names.RemoveKey(entry->name);
    delete entry;
    object->Release();
}
