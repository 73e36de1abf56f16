/*
 * Carries static calls from the engine into Java over JNI and turns results, exceptions and
 * messages back into engine values. A call derives a signature from its arguments, resolves class
 * and method through two caches, runs inside a local reference frame and ends as a value or an
 * exception text. Messages take another path: Java calls a bound native method, which posts to a
 * shared sink that is set when the host is attached.
 */
#include "engine/host/JniHost.h"

#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/Utf16.h"

namespace engine {
namespace {

// The queue the native message method posts to; Java may call it from any thread.
std::mutex g_sinkMutex;
// File-wide because the static native method receives no JniHost. Shared ownership lets
// SendMessage finish a post even if the host is destroyed meanwhile.
std::shared_ptr<HostMessageQueue> g_sink;

// Goes through UTF-16 because JNI's own UTF functions use modified UTF-8, which differs for U+0000
// and for characters beyond U+FFFF. A null string gives an empty one.
std::string ToUtf8(JNIEnv* env, jstring s) {
    if (!s) return {};
    const jsize n = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (!chars) return {};
    std::string out = Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars), n));
    env->ReleaseStringChars(s, chars);
    return out;
}

jstring ToJava(JNIEnv* env, std::string_view utf8) {
    const std::u16string u = Utf8ToUtf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(u.data()), static_cast<jsize>(u.size()));
}

// The pending exception as text ("java.lang.IllegalStateException: ..."), cleared.
std::string TakeException(JNIEnv* env) {
    jthrowable t = env->ExceptionOccurred();
    // Cleared before the lookups below, since most JNI functions must not be called with an
    // exception pending; t still holds the object.
    env->ExceptionClear();
    if (!t) return "java exception";
    std::string text = "java exception";
    if (jclass cls = env->GetObjectClass(t)) {
        if (jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;")) {
            auto s = static_cast<jstring>(env->CallObjectMethod(t, toString));
            // toString may itself throw; that second exception is cleared too and the generic text
            // stands.
            if (env->ExceptionCheck())
                env->ExceptionClear();
            else if (s)
                text = ToUtf8(env, s);
        } else {
            env->ExceptionClear();
        }
    }
    return text;
}

void JNICALL SendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring arg) {
    HostMessage m{ToUtf8(env, object), ToUtf8(env, method), ToUtf8(env, arg)};
    std::shared_ptr<HostMessageQueue> sink;
    {
        // Only the pointer is copied under this lock. Post takes the queue's own mutex afterwards,
        // so the two are not nested here.
        std::lock_guard lock(g_sinkMutex);
        sink = g_sink;
    }
    if (sink) sink->Post(std::move(m));
}

// JNI names classes with slashes: "java.lang.String" becomes "java/lang/String".
std::string SlashName(std::string_view dotted) {
    std::string s(dotted);
    for (char& c : s)
        if (c == '.') c = '/';
    return s;
}

}  // namespace

std::unique_ptr<JniHost> JniHost::Create(JavaVM* vm, std::string& error) {
    if (!vm) {
        error = "no Java VM";
        return nullptr;
    }
    std::unique_ptr<JniHost> host(new JniHost(vm));
    JNIEnv* env = host->Env();
    if (!env) {
        error = "cannot attach this thread to the Java VM";
        return nullptr;
    }
    jclass cls = env->FindClass(kMessageClass);
    if (!cls) {
        error = "no message class " + std::string(kMessageClass) + ": " + TakeException(env);
        return nullptr;
    }
    // Name and descriptor must match the Java declaration exactly: three strings in, void out.
    static const JNINativeMethod natives[] = {
        {const_cast<char*>("send"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&SendMessage)},
    };
    const jint bound = env->RegisterNatives(cls, natives, 1);
    env->DeleteLocalRef(cls);
    if (bound != JNI_OK) {
        error = "cannot bind the native message method: " + TakeException(env);
        return nullptr;
    }
    return host;
}

JniHost::~JniHost() {
    {
        std::lock_guard lock(g_sinkMutex);
        // A sink that belongs to another queue is left alone.
        if (g_sink == queue()) g_sink.reset();
    }
    // Global references keep their classes alive until deleted, so the cache has to be released by
    // hand.
    if (JNIEnv* env = Env())
        for (auto& [name, cls] : classes_) env->DeleteGlobalRef(cls);
}

void JniHost::OnAttached() {
    std::lock_guard lock(g_sinkMutex);
    // Until this runs there may be no sink, and SendMessage then discards what Java sends.
    g_sink = queue();
}

JNIEnv* JniHost::Env() {
    JNIEnv* env = nullptr;
    // GetEnv succeeds on a thread the VM already knows; any other thread is attached first.
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) return env;
    return nullptr;
}

std::string JniHost::Signature(HostArgs args, HostReturn returns) {
    std::string s = "(";
    for (const HostArg& a : args) {
        if (std::holds_alternative<std::string>(a))
            s += "Ljava/lang/String;";
        else if (std::holds_alternative<int32_t>(a))
            s += "I";
        else
            s += "Z";
    }
    s += ")";
    switch (returns) {
        case HostReturn::Void:
            return s + "V";
        case HostReturn::Bool:
            return s + "Z";
        case HostReturn::Int:
            return s + "I";
        case HostReturn::String:
            return s + "Ljava/lang/String;";
    }
    return s + "V";
}

jclass JniHost::FindClass(JNIEnv* env, std::string_view className) {
    if (auto it = classes_.find(className); it != classes_.end()) return it->second;
    jclass local = env->FindClass(SlashName(className).c_str());
    // A missing class is not cached, so a later call looks again. The exception stays pending for
    // CallStatic to collect.
    if (!local) return nullptr;
    // The local reference would die with the caller's frame; the cached one must outlive it.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    classes_.emplace(std::string(className), global);
    return global;
}

// A method id is valid only while its class stays loaded, which the global reference in classes_
// ensures.
jmethodID JniHost::FindMethod(JNIEnv* env, jclass cls, const std::string& key, std::string_view method,
                              const std::string& signature) {
    if (auto it = methods_.find(key); it != methods_.end()) return it->second;
    jmethodID id = env->GetStaticMethodID(cls, std::string(method).c_str(), signature.c_str());
    if (id) methods_.emplace(key, id);
    return id;
}

HostResult JniHost::CallStatic(std::string_view className, std::string_view method, HostArgs args,
                               HostReturn returns) {
    JNIEnv* env = Env();
    if (!env) return HostResult::Thrown("no Java environment on this thread");
    // Every local reference of the call (argument strings, the result, an exception) goes with this frame,
    // whether the call returns or throws.
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 8) != JNI_OK)
        return HostResult::Thrown(TakeException(env));
    HostResult result;
    const std::string signature = Signature(args, returns);
    jclass cls = FindClass(env, className);
    // The signature is part of the key so that overloads get separate entries: method f of a.B
    // taking an int and returning nothing is "a.B.f(I)V".
    jmethodID id = cls ? FindMethod(env, cls, std::string(className) + "." + std::string(method) + signature,
                                    method, signature)
                       : nullptr;
    if (!id) {
        // The text is copied into the result before the frame, and the exception object with it,
        // is popped.
        result.exception = TakeException(env);
        env->PopLocalFrame(nullptr);
        return result;
    }
    // jvalue is a union, so each slot must be filled through the member that matches the letter
    // Signature chose for that argument.
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (auto* s = std::get_if<std::string>(&args[i]))
            values[i].l = ToJava(env, *s);
        else if (auto* n = std::get_if<int32_t>(&args[i]))
            values[i].i = *n;
        else
            values[i].z = std::get<bool>(args[i]) ? JNI_TRUE : JNI_FALSE;
    }
    // The JNI function called must agree with the return type at the end of the signature.
    switch (returns) {
        case HostReturn::Void:
            env->CallStaticVoidMethodA(cls, id, values.data());
            break;
        case HostReturn::Bool: {
            const jboolean b = env->CallStaticBooleanMethodA(cls, id, values.data());
            // After a throw the returned value means nothing, so the result keeps its empty value
            // and the exception is picked up below.
            if (!env->ExceptionCheck()) result.value = b == JNI_TRUE;
            break;
        }
        case HostReturn::Int: {
            const jint n = env->CallStaticIntMethodA(cls, id, values.data());
            if (!env->ExceptionCheck()) result.value = static_cast<int32_t>(n);
            break;
        }
        case HostReturn::String: {
            auto s = static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, values.data()));
            if (!env->ExceptionCheck() && s) result.value = ToUtf8(env, s);
            break;
        }
    }
    if (env->ExceptionCheck()) result.exception = TakeException(env);
    env->PopLocalFrame(nullptr);
    return result;
}

}  // namespace engine
