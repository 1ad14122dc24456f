/*
 * Runs a stereo OpenXR session over the application's current EGL context and hands the runtime
 * one finished frame per engine frame. start() builds instance, session, eye swapchains and
 * actions in that order, and everything they create lives in one State that stop() tears down.
 * Each frame, update() drains runtime events, waits for and begins a frame, then reads head and
 * controller poses; after_draw() must follow it to render the eyes, copy the quad layers and end
 * that frame. Poses inside State are in the tracking space, and after_draw() maps them to the
 * world through the current camera. Room queries and captures only send a request; their answers
 * arrive later through the event loop in update().
 */
#include "engine/xr/openxr_backend.hpp"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#define XR_USE_GRAPHICS_API_OPENGL_ES
#define XR_USE_PLATFORM_EGL
#include <openxr/openxr.h>
#include <openxr/openxr_platform.h>
#include <openxr/openxr_reflection.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/gl_painter.hpp"
#include "engine/render/paint_target.hpp"
#include "engine/render/renderer.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/render3d/camera_3d.hpp"
#include "engine/render3d/renderer_3d.hpp"
#include "engine/xr/openxr_declarations.hpp"
#include "engine/xr/xr_quad_layer.hpp"

namespace eng {

namespace {

// Requested once per session begin; request_refresh_rate() refuses it when the runtime doesn't
// list exactly this value, and the session then keeps its own rate.
constexpr float WANTED_REFRESH_HZ = 72.0f;
// Used twice and meant to agree: as the result limit in query_room()'s request and as the cap on
// the buffer update() reads the answers into.
constexpr uint32_t MAX_ROOM_ENTITIES = 64;
constexpr const char* TOUCH_PROFILE = "/interaction_profiles/oculus/touch_controller";
constexpr const char* SIMPLE_PROFILE = "/interaction_profiles/khr/simple_controller";

// The OpenXR reflection header lists every result with its name, so the macro turns that list into
// switch cases. A code newer than the header falls to the default and is printed as its number.
std::string result_name(XrResult r) {
#define NORALUNE_XR_RESULT_CASE(name, value) \
  case name:                                 \
    return #name;
  switch (r) { XR_LIST_ENUM_XrResult(NORALUNE_XR_RESULT_CASE) default : return "XrResult " + std::to_string(static_cast<int>(r)); }
#undef NORALUNE_XR_RESULT_CASE
}

// Expands a unit quaternion into the three columns of a rotation matrix. A quarter turn about Y,
// (0, 0.707, 0, 0.707), gives x = (0, 0, -1), y = (0, 1, 0), z = (1, 0, 0). The quaternion is not
// normalized here, so one of another length would give a basis that isn't a rotation.
Transform3D to_transform(const XrPosef& p) {
  const float x = p.orientation.x, y = p.orientation.y, z = p.orientation.z, w = p.orientation.w;
  Basis b;
  b.x = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)};
  b.y = {2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w)};
  b.z = {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)};
  return {b, {p.position.x, p.position.y, p.position.z}};
}

// The inverse of to_transform() for rigid transforms. An XrPosef has no room for scale, so scale
// and shear are dropped by orthonormalizing first; the formulas below hold only for a pure
// rotation.
XrPosef to_pose(const Transform3D& t) {
  const Basis b = t.basis.orthonormalized();
  // Rotation matrix to quaternion (columns b.x, b.y, b.z).
  const float m00 = b.x.x, m11 = b.y.y, m22 = b.z.z;
  XrQuaternionf q{0, 0, 0, 1};
  const float trace = m00 + m11 + m22;
  // With a positive trace w is large enough to divide by. The quarter turn about Y has trace 1, so
  // s = 2.83, y = (1 + 1) / 2.83 = 0.707 and w = 0.25 * 2.83 = 0.707.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q = {(b.y.z - b.z.y) / s, (b.z.x - b.x.z) / s, (b.x.y - b.y.x) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    // With a trace of zero or less w may be near zero, so the largest diagonal entry picks which
    // component to solve first, keeping s well away from zero. A half turn about X has diagonal
    // (1, -1, -1): s = 4, x = 1 and the rest 0.
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (b.y.x + b.x.y) / s, (b.z.x + b.x.z) / s, (b.y.z - b.z.y) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(b.y.x + b.x.y) / s, 0.25f * s, (b.z.y + b.y.z) / s, (b.z.x - b.x.z) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(b.z.x + b.x.z) / s, (b.z.y + b.y.z) / s, 0.25f * s, (b.x.y - b.y.x) / s};
  }
  return {q, {t.origin.x, t.origin.y, t.origin.z}};
}

// One swapchain with a framebuffer per image: fbos[i] draws into images[i], so the index from
// xrAcquireSwapchainImage picks the framebuffer directly. The runtime owns the image textures;
// only the framebuffers and the chain handle are ours to release.
struct SwapchainImages {
  XrSwapchain chain = XR_NULL_HANDLE;
  int width = 0, height = 0;
  std::vector<XrSwapchainImageOpenGLESKHR> images;
  std::vector<GLuint> fbos;
};

}  // namespace

// Everything the backend holds between calls. Handles start null and the functions below test them
// to know what exists, so a handle should be non-null only while its object is alive.
struct OpenXrBackend::State {
  SceneTree* tree = nullptr;
  XrInstance instance = XR_NULL_HANDLE;
  XrSystemId system = XR_NULL_SYSTEM_ID;
  XrSession session = XR_NULL_HANDLE;
  // base is the space all poses in State are expressed in; view_space follows the head, so
  // locating it in base gives the head pose.
  XrSpace base = XR_NULL_HANDLE, view_space = XR_NULL_HANDLE;
  XrSessionState session_state = XR_SESSION_STATE_UNKNOWN;
  // True from a successful xrBeginSession until the session stops or the instance is about to be
  // lost. Frames may only be waited for and begun in between.
  bool running = false;
  // Set by update() when xrBeginFrame succeeds and cleared by after_draw(), which owes the runtime
  // exactly one xrEndFrame for it.
  bool frame_begun = false;
  // Filled by xrWaitFrame in update(). Its predictedDisplayTime must stay the same for locating
  // poses, locating views and ending the frame, or the picture is shown for another moment than it
  // was drawn for.
  XrFrameState frame{XR_TYPE_FRAME_STATE};
  // What the runtime offers, not only what the engine enables. For the names in make_instance()'s
  // wanted list the two are the same, since each of those is enabled when offered.
  std::set<std::string> extensions;
  XrEnvironmentBlendMode blend = XR_ENVIRONMENT_BLEND_MODE_OPAQUE;
  std::vector<XrViewConfigurationView> view_configs;
  std::vector<XrView> views;
  // One entry per view, in the same order as view_configs and views; after_draw() indexes views
  // and eyes with the same number.
  std::vector<SwapchainImages> eyes;
  int64_t color_format = 0;
  // Actions.
  XrActionSet action_set = XR_NULL_HANDLE;
  XrAction trigger = XR_NULL_HANDLE, grip = XR_NULL_HANDLE, primary = XR_NULL_HANDLE, primary_click = XR_NULL_HANDLE;
  XrAction ax = XR_NULL_HANDLE, by = XR_NULL_HANDLE, menu = XR_NULL_HANDLE, aim_pose = XR_NULL_HANDLE, grip_pose = XR_NULL_HANDLE;
  // Index 0 is left and 1 is right, here and in aim_spaces, grip_spaces and hands.
  XrPath hand_paths[2] = {XR_NULL_PATH, XR_NULL_PATH};
  XrSpace aim_spaces[2] = {XR_NULL_HANDLE, XR_NULL_HANDLE};
  XrSpace grip_spaces[2] = {XR_NULL_HANDLE, XR_NULL_HANDLE};
  XrPose head;
  XrControllerState hands[2];
  // Passthrough.
  XrPassthroughFB passthrough = XR_NULL_HANDLE;
  // Null when passthrough comes from the blend mode instead of the extension; after_draw() then
  // adds no passthrough layer.
  XrPassthroughLayerFB passthrough_layer = XR_NULL_HANDLE;
  bool passthrough_on = false;
  // Quad layers.
  std::vector<XrQuadLayer*> layers;
  // Swapchains kept from frame to frame for the quad layers, looked up by layer address. The layer
  // pointer is only a key here; the layers themselves belong to someone else.
  std::vector<std::pair<const XrQuadLayer*, SwapchainImages>> quad_chains;
  // Scene understanding.
  openxr::PfnQuerySpaces query_spaces = nullptr;
  // These stay null when the extension is missing or the runtime doesn't resolve the name, so each
  // is tested before a call. room_support() needs only the query and the retrieval; labels and
  // bounds are optional extras.
  openxr::PfnRetrieveSpaceQueryResults retrieve_results = nullptr;
  openxr::PfnGetSpaceSemanticLabels semantic_labels = nullptr;
  openxr::PfnGetSpaceBoundingBox3D bounds_3d = nullptr;
  openxr::PfnGetSpaceBoundingBox2D bounds_2d = nullptr;
  openxr::PfnRequestSceneCapture scene_capture = nullptr;
  // Emptied by query_room() and refilled in update() when the results arrive, so it is empty while
  // a query is under way.
  std::vector<XrRoomEntity> entities;
  bool capture_ok = false;

  bool has(const char* ext) const { return extensions.count(ext) > 0; }
  template <class F>
  F proc(const char* name) const {
    // Extension functions aren't exported by the loader and have to be looked up through the
    // instance. The result is null if the lookup fails, and F must match the function's real
    // signature because the cast isn't checked.
    PFN_xrVoidFunction f = nullptr;
    if (XR_FAILED(xrGetInstanceProcAddr(instance, name, &f))) return nullptr;
    return reinterpret_cast<F>(f);
  }
};

namespace {

// Puts the step and the runtime's own result name into one message, e.g. "OpenXR: session creation
// failed (XR_ERROR_...)".
Status fail(const char* what, XrResult r) { return make_error(std::string("OpenXR: ") + what + " failed (" + result_name(r) + ")"); }

// An invalid string leaves XR_NULL_PATH, because the result of the conversion is not looked at.
XrPath path(XrInstance instance, const char* text) {
  XrPath p = XR_NULL_PATH;
  xrStringToPath(instance, text, &p);
  return p;
}

// Creates the instance with the useful extensions the runtime has. Asking for one it lacks would
// make xrCreateInstance fail, so the offered list is read first. On an error after creation the
// instance stays in the state, and start() calls stop() to destroy it.
Status make_instance(OpenXrBackend::State& s) {
  uint32_t count = 0;
  std::vector<XrExtensionProperties> props;
  // The usual OpenXR pair of calls: capacity 0 asks for the count, the second call fills the
  // array. Each element needs its type set beforehand or the runtime may reject the array. If the
  // first call fails the list stays empty.
  if (XR_SUCCEEDED(xrEnumerateInstanceExtensionProperties(nullptr, 0, &count, nullptr))) {
    props.assign(count, {XR_TYPE_EXTENSION_PROPERTIES});
    xrEnumerateInstanceExtensionProperties(nullptr, count, &count, props.data());
  }
  for (const auto& p : props) s.extensions.insert(p.extensionName);
  std::vector<const char*> wanted;
  for (const char* e : {XR_KHR_OPENGL_ES_ENABLE_EXTENSION_NAME, XR_MNDX_EGL_ENABLE_EXTENSION_NAME, XR_FB_PASSTHROUGH_EXTENSION_NAME,
                        XR_FB_DISPLAY_REFRESH_RATE_EXTENSION_NAME, openxr::SPATIAL_ENTITY_EXTENSION, openxr::SPATIAL_ENTITY_QUERY_EXTENSION,
                        openxr::SCENE_EXTENSION, openxr::SCENE_CAPTURE_EXTENSION}) {
    if (s.has(e)) wanted.push_back(e);
  }
  XrInstanceCreateInfo info{XR_TYPE_INSTANCE_CREATE_INFO};
  // Copying at most size - 1 characters into the zeroed struct leaves the last byte as the
  // terminator.
  std::strncpy(info.applicationInfo.applicationName, "Noralune", XR_MAX_APPLICATION_NAME_SIZE - 1);
  std::strncpy(info.applicationInfo.engineName, "noralune_engine", XR_MAX_ENGINE_NAME_SIZE - 1);
  info.applicationInfo.apiVersion = XR_MAKE_VERSION(1, 0, 0);
  info.enabledExtensionCount = static_cast<uint32_t>(wanted.size());
  info.enabledExtensionNames = wanted.data();
  if (XrResult r = xrCreateInstance(&info, &s.instance); XR_FAILED(r)) {
    s.instance = XR_NULL_HANDLE;
    return fail("instance creation", r);
  }
  if (!s.has(XR_KHR_OPENGL_ES_ENABLE_EXTENSION_NAME) && !s.has(XR_MNDX_EGL_ENABLE_EXTENSION_NAME)) {
    return make_error("OpenXR: the runtime offers no GLES rendering");
  }
  return {};
}

// Needs the GL context current on the calling thread, because the session is bound to whatever
// eglGetCurrentContext() returns. Creates the session, its tracking spaces, and picks the blend
// mode.
Status make_session(OpenXrBackend::State& s) {
  XrSystemGetInfo sys{XR_TYPE_SYSTEM_GET_INFO};
  sys.formFactor = XR_FORM_FACTOR_HEAD_MOUNTED_DISPLAY;
  if (XrResult r = xrGetSystem(s.instance, &sys, &s.system); XR_FAILED(r)) return fail("finding a headset", r);
  if (s.has(XR_KHR_OPENGL_ES_ENABLE_EXTENSION_NAME)) {
    // OpenXR requires this query before xrCreateSession; without it the runtime may refuse the
    // session, so the call matters even though the version numbers it returns aren't used.
    auto requirements = s.proc<PFN_xrGetOpenGLESGraphicsRequirementsKHR>("xrGetOpenGLESGraphicsRequirementsKHR");
    XrGraphicsRequirementsOpenGLESKHR req{XR_TYPE_GRAPHICS_REQUIREMENTS_OPENGL_ES_KHR};
    if (requirements) requirements(s.instance, s.system, &req);
  }
  EGLDisplay display = eglGetCurrentDisplay();
  EGLContext context = eglGetCurrentContext();
  if (display == EGL_NO_DISPLAY || context == EGL_NO_CONTEXT) return make_error("OpenXR: no current EGL context to render with");
  EGLint config_id = 0, n = 0;
  // The binding needs the EGLConfig handle, but a context only reveals its config's ID. Choosing
  // by EGL_CONFIG_ID matches that single config.
  eglQueryContext(display, context, EGL_CONFIG_ID, &config_id);
  const EGLint attribs[] = {EGL_CONFIG_ID, config_id, EGL_NONE};
  EGLConfig config = nullptr;
  eglChooseConfig(display, attribs, &config, 1, &n);
  XrGraphicsBindingEGLMNDX binding{XR_TYPE_GRAPHICS_BINDING_EGL_MNDX};
  binding.getProcAddress = eglGetProcAddress;
  binding.display = display;
  binding.config = config;
  binding.context = context;
  XrSessionCreateInfo info{XR_TYPE_SESSION_CREATE_INFO};
  info.next = &binding;
  info.systemId = s.system;
  if (XrResult r = xrCreateSession(s.instance, &info, &s.session); XR_FAILED(r)) return fail("session creation", r);

  // Floor-level tracking where the runtime has it.
  uint32_t count = 0;
  xrEnumerateReferenceSpaces(s.session, 0, &count, nullptr);
  std::vector<XrReferenceSpaceType> spaces(count);
  xrEnumerateReferenceSpaces(s.session, count, &count, spaces.data());
  // The stage space has its origin on the floor, while the local one starts near the head's
  // initial position, so heights read differently on a runtime without a stage.
  const bool stage = std::find(spaces.begin(), spaces.end(), XR_REFERENCE_SPACE_TYPE_STAGE) != spaces.end();
  XrReferenceSpaceCreateInfo ref{XR_TYPE_REFERENCE_SPACE_CREATE_INFO};
  // An all-zero quaternion isn't a valid rotation; w = 1 makes the offset the identity. The same
  // struct is reused below for the view space.
  ref.poseInReferenceSpace.orientation.w = 1;
  ref.referenceSpaceType = stage ? XR_REFERENCE_SPACE_TYPE_STAGE : XR_REFERENCE_SPACE_TYPE_LOCAL;
  if (XrResult r = xrCreateReferenceSpace(s.session, &ref, &s.base); XR_FAILED(r)) return fail("the tracking space", r);
  ref.referenceSpaceType = XR_REFERENCE_SPACE_TYPE_VIEW;
  xrCreateReferenceSpace(s.session, &ref, &s.view_space);

  xrEnumerateEnvironmentBlendModes(s.instance, s.system, XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO, 0, &count, nullptr);
  std::vector<XrEnvironmentBlendMode> modes(count);
  xrEnumerateEnvironmentBlendModes(s.instance, s.system, XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO, count, &count, modes.data());
  // Runtimes list blend modes with the preferred one first. With an empty list the opaque default
  // stays.
  if (!modes.empty()) s.blend = modes.front();
  return {};
}

// Makes a single-layer, single-sample chain and a framebuffer for each of its images. color_format
// must already be chosen, which make_eyes() does before its first call here. Leaves framebuffer 0
// bound, so callers can't rely on their earlier binding.
Status make_swapchain(OpenXrBackend::State& s, int width, int height, SwapchainImages& out) {
  XrSwapchainCreateInfo info{XR_TYPE_SWAPCHAIN_CREATE_INFO};
  // The eyes and the quads are both drawn or blitted through framebuffers, which needs the colour
  // attachment usage.
  info.usageFlags = XR_SWAPCHAIN_USAGE_COLOR_ATTACHMENT_BIT | XR_SWAPCHAIN_USAGE_TRANSFER_DST_BIT;
  info.format = s.color_format;
  info.sampleCount = 1;
  info.width = static_cast<uint32_t>(width);
  info.height = static_cast<uint32_t>(height);
  info.faceCount = 1;
  info.arraySize = 1;
  info.mipCount = 1;
  if (XrResult r = xrCreateSwapchain(s.session, &info, &out.chain); XR_FAILED(r)) return fail("swapchain creation", r);
  out.width = width;
  out.height = height;
  uint32_t count = 0;
  xrEnumerateSwapchainImages(out.chain, 0, &count, nullptr);
  out.images.assign(count, {XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_ES_KHR});
  xrEnumerateSwapchainImages(out.chain, count, &count, reinterpret_cast<XrSwapchainImageBaseHeader*>(out.images.data()));
  out.fbos.resize(count);
  glGenFramebuffers(static_cast<GLsizei>(count), out.fbos.data());
  for (uint32_t i = 0; i < count; ++i) {
    glBindFramebuffer(GL_FRAMEBUFFER, out.fbos[i]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, out.images[i].image, 0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return {};
}

// Needs the GL context current. The framebuffers go first because they refer to textures that
// vanish with the chain. Resetting to an empty value makes a second call do nothing.
void release_swapchain(SwapchainImages& sc) {
  if (!sc.fbos.empty()) glDeleteFramebuffers(static_cast<GLsizei>(sc.fbos.size()), sc.fbos.data());
  if (sc.chain) xrDestroySwapchain(sc.chain);
  sc = {};
}

// Chooses the colour format shared by the eye and quad swapchains, then makes one chain per view
// at the size the runtime recommends. If one fails, those already made stay in s.eyes for stop()
// to release.
Status make_eyes(OpenXrBackend::State& s) {
  uint32_t count = 0;
  xrEnumerateSwapchainFormats(s.session, 0, &count, nullptr);
  std::vector<int64_t> formats(count);
  xrEnumerateSwapchainFormats(s.session, count, &count, formats.data());
  // The order is the preference: sRGB first, plain RGBA8 only when the runtime doesn't list sRGB.
  for (int64_t f : {static_cast<int64_t>(GL_SRGB8_ALPHA8), static_cast<int64_t>(GL_RGBA8)}) {
    if (std::find(formats.begin(), formats.end(), f) != formats.end()) {
      s.color_format = f;
      break;
    }
  }
  if (!s.color_format) return make_error("OpenXR: no RGBA swapchain format");
  xrEnumerateViewConfigurationViews(s.instance, s.system, XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO, 0, &count, nullptr);
  s.view_configs.assign(count, {XR_TYPE_VIEW_CONFIGURATION_VIEW});
  xrEnumerateViewConfigurationViews(s.instance, s.system, XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO, count, &count, s.view_configs.data());
  s.views.assign(count, {XR_TYPE_VIEW});
  s.eyes.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    const auto& v = s.view_configs[i];
    if (Status st = make_swapchain(s, static_cast<int>(v.recommendedImageRectWidth), static_cast<int>(v.recommendedImageRectHeight), s.eyes[i]); !st) {
      return st;
    }
  }
  return {};
}

// Describes the controls, suggests where they sit on each controller, and attaches them to the
// session. The order matters: bindings can't be suggested, nor actions added to the set, once it
// is attached, and a session accepts only one attach call.
Status make_actions(OpenXrBackend::State& s) {
  XrActionSetCreateInfo set{XR_TYPE_ACTION_SET_CREATE_INFO};
  std::strcpy(set.actionSetName, "gameplay");
  std::strcpy(set.localizedActionSetName, "Gameplay");
  if (XrResult r = xrCreateActionSet(s.instance, &set, &s.action_set); XR_FAILED(r)) return fail("the action set", r);
  s.hand_paths[0] = path(s.instance, "/user/hand/left");
  s.hand_paths[1] = path(s.instance, "/user/hand/right");
  // Each action is shared by both hands; the two subaction paths let read_actions() ask for the
  // left or right value separately. The name also goes to the runtime as an identifier, so it must
  // be lower case without spaces, unique in the set and short enough for the fixed arrays.
  auto action = [&](XrAction& out, const char* name, XrActionType type) {
    XrActionCreateInfo a{XR_TYPE_ACTION_CREATE_INFO};
    std::strcpy(a.actionName, name);
    std::strcpy(a.localizedActionName, name);
    a.actionType = type;
    a.countSubactionPaths = 2;
    a.subactionPaths = s.hand_paths;
    xrCreateAction(s.action_set, &a, &out);
  };
  action(s.trigger, "trigger", XR_ACTION_TYPE_FLOAT_INPUT);
  action(s.grip, "grip", XR_ACTION_TYPE_FLOAT_INPUT);
  action(s.primary, "primary", XR_ACTION_TYPE_VECTOR2F_INPUT);
  action(s.primary_click, "primary_click", XR_ACTION_TYPE_BOOLEAN_INPUT);
  action(s.ax, "ax_button", XR_ACTION_TYPE_BOOLEAN_INPUT);
  action(s.by, "by_button", XR_ACTION_TYPE_BOOLEAN_INPUT);
  action(s.menu, "menu_button", XR_ACTION_TYPE_BOOLEAN_INPUT);
  action(s.aim_pose, "aim_pose", XR_ACTION_TYPE_POSE_INPUT);
  action(s.grip_pose, "grip_pose", XR_ACTION_TYPE_POSE_INPUT);

  // The result isn't checked, so a runtime that rejects one profile can still use the other. The
  // runtime picks the profile that fits the connected controller.
  auto suggest = [&](const char* profile, std::vector<std::pair<XrAction, const char*>> list) {
    std::vector<XrActionSuggestedBinding> b;
    for (auto& [a, p] : list) b.push_back({a, path(s.instance, p)});
    XrInteractionProfileSuggestedBinding info{XR_TYPE_INTERACTION_PROFILE_SUGGESTED_BINDING};
    info.interactionProfile = path(s.instance, profile);
    info.countSuggestedBindings = static_cast<uint32_t>(b.size());
    info.suggestedBindings = b.data();
    xrSuggestInteractionProfileBindings(s.instance, &info);
  };
  // ax is X on the left and A on the right, by is Y and B. The menu button is bound on the left
  // only, so the right hand's menu_button reads false with this profile.
  suggest(TOUCH_PROFILE, {{s.trigger, "/user/hand/left/input/trigger/value"},
                          {s.trigger, "/user/hand/right/input/trigger/value"},
                          {s.grip, "/user/hand/left/input/squeeze/value"},
                          {s.grip, "/user/hand/right/input/squeeze/value"},
                          {s.primary, "/user/hand/left/input/thumbstick"},
                          {s.primary, "/user/hand/right/input/thumbstick"},
                          {s.primary_click, "/user/hand/left/input/thumbstick/click"},
                          {s.primary_click, "/user/hand/right/input/thumbstick/click"},
                          {s.ax, "/user/hand/left/input/x/click"},
                          {s.ax, "/user/hand/right/input/a/click"},
                          {s.by, "/user/hand/left/input/y/click"},
                          {s.by, "/user/hand/right/input/b/click"},
                          {s.menu, "/user/hand/left/input/menu/click"},
                          {s.aim_pose, "/user/hand/left/input/aim/pose"},
                          {s.aim_pose, "/user/hand/right/input/aim/pose"},
                          {s.grip_pose, "/user/hand/left/input/grip/pose"},
                          {s.grip_pose, "/user/hand/right/input/grip/pose"}});
  // The simple profile has no trigger value, grip value or stick. Select stands in as ax, and the
  // unbound actions are inactive, so read_actions() reports them as 0 or false.
  suggest(SIMPLE_PROFILE, {{s.ax, "/user/hand/left/input/select/click"},
                           {s.ax, "/user/hand/right/input/select/click"},
                           {s.menu, "/user/hand/left/input/menu/click"},
                           {s.aim_pose, "/user/hand/left/input/aim/pose"},
                           {s.aim_pose, "/user/hand/right/input/aim/pose"},
                           {s.grip_pose, "/user/hand/left/input/grip/pose"},
                           {s.grip_pose, "/user/hand/right/input/grip/pose"}});
  // Poses are read through spaces, not as action values: one aim and one grip space per hand,
  // which locate() then places in base. They belong to the session, so it has to exist by now.
  for (int h = 0; h < 2; ++h) {
    XrActionSpaceCreateInfo sp{XR_TYPE_ACTION_SPACE_CREATE_INFO};
    sp.subactionPath = s.hand_paths[h];
    sp.poseInActionSpace.orientation.w = 1;
    sp.action = s.aim_pose;
    xrCreateActionSpace(s.session, &sp, &s.aim_spaces[h]);
    sp.action = s.grip_pose;
    xrCreateActionSpace(s.session, &sp, &s.grip_spaces[h]);
  }
  XrSessionActionSetsAttachInfo attach{XR_TYPE_SESSION_ACTION_SETS_ATTACH_INFO};
  attach.countActionSets = 1;
  attach.actionSets = &s.action_set;
  if (XrResult r = xrAttachSessionActionSets(s.session, &attach); XR_FAILED(r)) return fail("attaching the actions", r);
  return {};
}

// Gives a space's pose in base at the time the frame will be shown. The pose is valid only with
// both position and orientation; otherwise the transform keeps its default. Tracked is separate: a
// pose can be valid but merely estimated, for example when a controller leaves the cameras' view.
XrPose locate(const OpenXrBackend::State& s, XrSpace space) {
  XrSpaceLocation loc{XR_TYPE_SPACE_LOCATION};
  XrPose p;
  if (XR_FAILED(xrLocateSpace(space, s.base, s.frame.predictedDisplayTime, &loc))) return p;
  p.valid = (loc.locationFlags & XR_SPACE_LOCATION_POSITION_VALID_BIT) && (loc.locationFlags & XR_SPACE_LOCATION_ORIENTATION_VALID_BIT);
  p.tracked = (loc.locationFlags & XR_SPACE_LOCATION_POSITION_TRACKED_BIT) && (loc.locationFlags & XR_SPACE_LOCATION_ORIENTATION_TRACKED_BIT);
  if (p.valid) p.transform = to_transform(loc.pose);
  return p;
}

// Copies the controls of both hands into s.hands. xrSyncActions takes one snapshot that all the
// reads below refer to, so the values belong together; if it fails, the previous values stay.
void read_actions(OpenXrBackend::State& s) {
  XrActiveActionSet active{s.action_set, XR_NULL_PATH};
  XrActionsSyncInfo sync{XR_TYPE_ACTIONS_SYNC_INFO};
  sync.countActiveActionSets = 1;
  sync.activeActionSets = &active;
  if (XR_FAILED(xrSyncActions(s.session, &sync))) return;
  for (int h = 0; h < 2; ++h) {
    XrActionStateGetInfo get{XR_TYPE_ACTION_STATE_GET_INFO};
    get.subactionPath = s.hand_paths[h];
    // These helpers share the get struct, which already names the hand, and overwrite its action.
    // Any read that doesn't go through them must set get.action itself first, as the stick does.
    auto boolean = [&](XrAction a) {
      get.action = a;
      XrActionStateBoolean st{XR_TYPE_ACTION_STATE_BOOLEAN};
      return XR_SUCCEEDED(xrGetActionStateBoolean(s.session, &get, &st)) && st.isActive && st.currentState;
    };
    auto analog = [&](XrAction a) {
      get.action = a;
      XrActionStateFloat st{XR_TYPE_ACTION_STATE_FLOAT};
      return XR_SUCCEEDED(xrGetActionStateFloat(s.session, &get, &st)) && st.isActive ? st.currentState : 0.0f;
    };
    XrControllerState& c = s.hands[h];
    get.action = s.aim_pose;
    XrActionStatePose pose{XR_TYPE_ACTION_STATE_POSE};
    // Whether a controller is present is judged by its aim pose being active, not by any button.
    c.active = XR_SUCCEEDED(xrGetActionStatePose(s.session, &get, &pose)) && pose.isActive;
    c.aim = locate(s, s.aim_spaces[h]);
    c.grip = locate(s, s.grip_spaces[h]);
    c.trigger = analog(s.trigger);
    c.grip_value = analog(s.grip);
    get.action = s.primary;
    XrActionStateVector2f stick{XR_TYPE_ACTION_STATE_VECTOR2F};
    c.primary = XR_SUCCEEDED(xrGetActionStateVector2f(s.session, &get, &stick)) && stick.isActive
                    ? Vec2{stick.currentState.x, stick.currentState.y}
                    : Vec2{};
    c.primary_click = boolean(s.primary_click);
    c.ax_button = boolean(s.ax);
    c.by_button = boolean(s.by);
    c.menu_button = boolean(s.menu);
  }
}

}  // namespace

OpenXrBackend::OpenXrBackend() : s_(std::make_unique<State>()) {}

OpenXrBackend::~OpenXrBackend() { stop(); }

// Keeps a pointer to the tree, which after_draw() uses, so the tree must outlive the frames drawn.
// Any failing step tears down what the earlier ones made, leaving the backend as if not started.
Status OpenXrBackend::start(SceneTree& tree) {
  s_->tree = &tree;
  // The loader reports its own failures on standard error unless told otherwise; ours is the one
  // line the server logs. A developer's own setting wins.
  setenv("XR_LOADER_DEBUG", "none", 0);
  if (Status st = make_instance(*s_); !st) {
    stop();
    return st;
  }
  // The order is a dependency chain: the swapchains and the action spaces both need the session.
  for (auto step : {make_session, make_eyes, make_actions}) {
    if (Status st = step(*s_); !st) {
      stop();
      return st;
    }
  }
  // Both extensions are needed: one finds the anchors, the other tells what they are and how
  // large.
  if (s_->has(openxr::SPATIAL_ENTITY_QUERY_EXTENSION) && s_->has(openxr::SCENE_EXTENSION)) {
    s_->query_spaces = s_->proc<openxr::PfnQuerySpaces>("xrQuerySpacesFB");
    s_->retrieve_results = s_->proc<openxr::PfnRetrieveSpaceQueryResults>("xrRetrieveSpaceQueryResultsFB");
    s_->semantic_labels = s_->proc<openxr::PfnGetSpaceSemanticLabels>("xrGetSpaceSemanticLabelsFB");
    s_->bounds_3d = s_->proc<openxr::PfnGetSpaceBoundingBox3D>("xrGetSpaceBoundingBox3DFB");
    s_->bounds_2d = s_->proc<openxr::PfnGetSpaceBoundingBox2D>("xrGetSpaceBoundingBox2DFB");
  }
  if (s_->has(openxr::SCENE_CAPTURE_EXTENSION)) s_->scene_capture = s_->proc<openxr::PfnRequestSceneCapture>("xrRequestSceneCaptureFB");
  print_line("[XR] OPENXR_READY views=" + std::to_string(s_->eyes.size()) + " passthrough=" + (passthrough_supported() ? "true" : "false") +
             " refresh_rate=" + (s_->has(XR_FB_DISPLAY_REFRESH_RATE_EXTENSION_NAME) ? "true" : "false") +
             " room=" + (room_support() == XrRoomSupport::Available ? "true" : "false"));
  return {};
}

// Children go before parents: swapchains, then the session, then the instance, whose destruction
// also ends everything created from it. Needs the GL context current for the framebuffers. Runs
// from the destructor and after a failed start, so it has to cope with a half-built state and with
// being called twice.
void OpenXrBackend::stop() {
  State& s = *s_;
  for (auto& [layer, chain] : s.quad_chains) release_swapchain(chain);
  s.quad_chains.clear();
  for (SwapchainImages& e : s.eyes) release_swapchain(e);
  s.eyes.clear();
  if (s.session) xrDestroySession(s.session);
  if (s.instance) xrDestroyInstance(s.instance);
  s.session = XR_NULL_HANDLE;
  s.instance = XR_NULL_HANDLE;
  s.running = false;
}

bool OpenXrBackend::is_focused() const { return s_->session_state == XR_SESSION_STATE_FOCUSED; }
XrPose OpenXrBackend::head() const { return s_->head; }
// The enum value is used as the index, so left must be 0 and right 1, matching hand_paths.
const XrControllerState& OpenXrBackend::controller(XrHand hand) const { return s_->hands[static_cast<int>(hand)]; }

// Drains all pending events, then starts a frame if the session is running. xrWaitFrame blocks
// until the runtime wants the next picture, so this call sets the pace of the main loop; the frame
// time passed in isn't used.
void OpenXrBackend::update(double) {
  State& s = *s_;
  if (!s.instance) return;
  XrEventDataBuffer ev{XR_TYPE_EVENT_DATA_BUFFER};
  while (xrPollEvent(s.instance, &ev) == XR_SUCCESS) {
    // The room extension's event types are declared in the engine's openxr namespace, so they are
    // compared as plain integers.
    const auto type = static_cast<int64_t>(ev.type);
    if (ev.type == XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED) {
      const auto& changed = reinterpret_cast<const XrEventDataSessionStateChanged&>(ev);
      const XrSessionState was = s.session_state;
      s.session_state = changed.state;
      // The runtime decides when a session may start: beginning it before READY is an error. If it
      // fails, running stays false and no frames are begun.
      if (changed.state == XR_SESSION_STATE_READY) {
        XrSessionBeginInfo begin{XR_TYPE_SESSION_BEGIN_INFO};
        begin.primaryViewConfigurationType = XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO;
        s.running = XR_SUCCEEDED(xrBeginSession(s.session, &begin));
        if (s.running) {
          request_refresh_rate(WANTED_REFRESH_HZ);
          push_event(XrEvent::SessionBegun);
        }
      } else if (changed.state == XR_SESSION_STATE_STOPPING) {
        // STOPPING asks the application to end the session. The handle is kept, so a later READY
        // can begin it again.
        xrEndSession(s.session);
        s.running = false;
      } else if (changed.state == XR_SESSION_STATE_FOCUSED) {
        push_event(XrEvent::FocusGained);
      } else if (was == XR_SESSION_STATE_FOCUSED) {
        push_event(XrEvent::FocusLost);
      }
    } else if (ev.type == XR_TYPE_EVENT_DATA_REFERENCE_SPACE_CHANGE_PENDING) {
      push_event(XrEvent::Recentered);
    } else if (type == openxr::TYPE_EVENT_SPACE_QUERY_RESULTS_AVAILABLE && s.retrieve_results) {
      const auto& ready = reinterpret_cast<const openxr::EventSpaceQueryResultsAvailable&>(ev);
      openxr::SpaceQueryResults results{openxr::TYPE_SPACE_QUERY_RESULTS, nullptr, 0, 0, nullptr};
      s.retrieve_results(s.session, ready.requestId, &results);
      // The first call, with capacity 0, gave only the count; the buffer is sized from it, capped
      // at the limit query_room() asked for.
      std::vector<openxr::SpaceQueryResult> found(std::min(results.resultCountOutput, MAX_ROOM_ENTITIES));
      results.resultCapacityInput = static_cast<uint32_t>(found.size());
      results.results = found.data();
      if (!found.empty() && XR_SUCCEEDED(s.retrieve_results(s.session, ready.requestId, &results))) {
        s.entities.clear();
        for (uint32_t i = 0; i < results.resultCountOutput && i < found.size(); ++i) {
          XrRoomEntity e;
          const XrPose where = locate(s, found[i].space);
          e.pose = where.transform;
          char labels[512] = {};
          // The capacity is one less than the zeroed buffer, so the text is terminated even if the
          // runtime fills it and writes no terminator.
          openxr::SemanticLabels l{openxr::TYPE_SEMANTIC_LABELS, nullptr, sizeof(labels) - 1, 0, labels};
          if (s.semantic_labels && XR_SUCCEEDED(s.semantic_labels(s.session, found[i].space, &l))) {
            std::string all(labels);
            // Splits at commas and skips empty pieces. For "WALL_FACE,TABLE" the first comma is at
            // 9, giving "WALL_FACE"; from 10 none is found, so the end, 15, is used, giving
            // "TABLE", and at = 16 ends the loop.
            for (size_t at = 0; at < all.size();) {
              const size_t comma = std::min(all.find(',', at), all.size());
              if (comma > at) e.labels.push_back(all.substr(at, comma - at));
              at = comma + 1;
            }
          }
          openxr::Rect3D box{};
          XrRect2Df rect{};
          // A volume is preferred over a flat rectangle. An anchor with neither keeps its pose and
          // labels and the default sizes.
          if (s.bounds_3d && XR_SUCCEEDED(s.bounds_3d(s.session, found[i].space, &box))) {
            e.box_size = Vec3{box.extent.x, box.extent.y, box.extent.z};
            // The box's corner is given in the anchor's space: report its centre as the pose.
            e.pose.origin = e.pose.xform({box.offset.x + box.extent.x / 2, box.offset.y + box.extent.y / 2, box.offset.z + box.extent.z / 2});
          } else if (s.bounds_2d && XR_SUCCEEDED(s.bounds_2d(s.session, found[i].space, &rect))) {
            e.rect_size = Vec2{rect.extent.width, rect.extent.height};
          }
          s.entities.push_back(std::move(e));
        }
      }
      // Sent even when the fetch brought nothing: query_room() emptied the list beforehand, so an
      // empty list means no data for this query.
      push_event(s.entities.empty() ? XrEvent::RoomNoData : XrEvent::RoomEntitiesReady);
    } else if (type == openxr::TYPE_EVENT_SCENE_CAPTURE_COMPLETE) {
      // Stored before the event is pushed, so whoever reacts to it reads this capture's result.
      s.capture_ok = XR_SUCCEEDED(reinterpret_cast<const openxr::EventSceneCaptureComplete&>(ev).result);
      push_event(XrEvent::RoomCaptured);
    } else if (ev.type == XR_TYPE_EVENT_DATA_INSTANCE_LOSS_PENDING) {
      log_warning("[XR] the OpenXR runtime is going away");
      s.running = false;
    }
    // xrPollEvent overwrote the buffer with the event's own type; the buffer type must be put back
    // before the next poll.
    ev = {XR_TYPE_EVENT_DATA_BUFFER};
  }
  if (!s.running) return;
  XrFrameWaitInfo wait{XR_TYPE_FRAME_WAIT_INFO};
  s.frame = {XR_TYPE_FRAME_STATE};
  // On failure no frame is begun, so after_draw() returns at once.
  if (XR_FAILED(xrWaitFrame(s.session, &wait, &s.frame))) return;
  XrFrameBeginInfo begin{XR_TYPE_FRAME_BEGIN_INFO};
  s.frame_begun = XR_SUCCEEDED(xrBeginFrame(s.session, &begin));
  // Has to come after xrWaitFrame, since locate() uses the display time that call predicted.
  s.head = locate(s, s.view_space);
  // The runtime delivers controller input only to the focused session.
  if (is_focused()) read_actions(s);
}

bool OpenXrBackend::native_quads() const { return true; }

// Keeps the raw pointers and reads through them in every after_draw(), so each layer must stay
// alive until a list without it is set.
void OpenXrBackend::set_quad_layers(const std::vector<XrQuadLayer*>& layers) { s_->layers = layers; }

// Renders and submits the frame update() began. Once past the first check, every path must reach
// xrEndFrame, even with nothing to show, because the runtime expects each begun frame to be ended;
// missing pieces only leave layers out.
void OpenXrBackend::after_draw() {
  State& s = *s_;
  if (!s.frame_begun) return;
  s.frame_begun = false;
  // Null if the renderer uses another kind of painter. Then neither eyes nor quads are drawn, as
  // both need GL framebuffers.
  auto* painter = dynamic_cast<GlPainter*>(&s.tree->service<Renderer>().painter());
  Renderer3D& world = s.tree->service<Renderer3D>();
  Camera3D* camera = world.current_camera(nullptr);
  // The tracking space's place in the world: the camera's world transform less the head pose.
  const Transform3D origin = camera && s.head.valid ? camera->get_global_transform() * s.head.transform.affine_inverse() : Transform3D{};

  // Each entry needs its type set even before the runtime sees it. It stays unsubmitted unless
  // views_ok turns true.
  std::vector<XrCompositionLayerProjectionView> projected(s.eyes.size(), {XR_TYPE_COMPOSITION_LAYER_PROJECTION_VIEW});
  bool views_ok = false;
  if (s.frame.shouldRender && painter && camera) {
    XrViewLocateInfo info{XR_TYPE_VIEW_LOCATE_INFO};
    info.viewConfigurationType = XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO;
    info.displayTime = s.frame.predictedDisplayTime;
    info.space = s.base;
    XrViewState state{XR_TYPE_VIEW_STATE};
    uint32_t n = 0;
    // A count other than the number of eyes would leave some without a pose, so the scene is left
    // out for this frame.
    views_ok = XR_SUCCEEDED(xrLocateViews(s.session, &info, &state, static_cast<uint32_t>(s.views.size()), &n, s.views.data())) &&
               n == s.eyes.size();
    for (size_t i = 0; views_ok && i < s.eyes.size(); ++i) {
      SwapchainImages& eye = s.eyes[i];
      uint32_t index = 0;
      XrSwapchainImageAcquireInfo acquire{XR_TYPE_SWAPCHAIN_IMAGE_ACQUIRE_INFO};
      // The order acquire, wait, draw, release is required: the image may still be in use by the
      // compositor until the wait returns, and it can't be shown before the release.
      xrAcquireSwapchainImage(eye.chain, &acquire, &index);
      XrSwapchainImageWaitInfo wait{XR_TYPE_SWAPCHAIN_IMAGE_WAIT_INFO};
      wait.timeout = XR_INFINITE_DURATION;
      xrWaitSwapchainImage(eye.chain, &wait);
      const XrFovf& f = s.views[i].fov;
      // The field of view is four separate angles from the view axis, left and down usually
      // negative, since an eye's view is rarely symmetric. An angle of -45 degrees to the left
      // becomes the tangent -1.
      const Projection proj = Projection::from_tangents(std::tan(f.angleLeft), std::tan(f.angleRight), std::tan(f.angleDown),
                                                        std::tan(f.angleUp), camera->near, camera->far);
      // Moves the eye from tracking space to the world. With the camera at (10, 1.6, 0) and an
      // unrotated head at (0, 1.6, 0), origin is (10, 0, 0), and an eye at (-0.03, 1.6, 0) is
      // drawn from (9.97, 1.6, 0).
      world.draw_eye(eye.fbos[index], eye.width, eye.height, origin * to_transform(s.views[i].pose), proj, camera->cull_mask, false);
      XrSwapchainImageReleaseInfo release{XR_TYPE_SWAPCHAIN_IMAGE_RELEASE_INFO};
      xrReleaseSwapchainImage(eye.chain, &release);
      // The pose goes back in tracking space, just as it was located, not in world space. It must
      // be the one drawn with, because the compositor uses it to correct for head movement since
      // then.
      projected[i].pose = s.views[i].pose;
      projected[i].fov = f;
      projected[i].subImage.swapchain = eye.chain;
      projected[i].subImage.imageRect = {{0, 0}, {eye.width, eye.height}};
    }
  }

  // Quad layers: copy each view's picture into its own swapchain.
  std::vector<XrCompositionLayerQuad> quads;
  // Runs parallel to quads: orders[i] is the sort order of quads[i], so both are pushed together
  // and skipped layers appear in neither.
  std::vector<int> orders;
  quads.reserve(s.layers.size());
  for (XrQuadLayer* layer : s.layers) {
    std::shared_ptr<Texture> tex = layer->picture();
    if (!layer->is_visible_in_tree() || !tex || !tex->is_render_target() || !painter) continue;
    auto it = std::find_if(s.quad_chains.begin(), s.quad_chains.end(), [layer](const auto& q) { return q.first == layer; });
    // A swapchain's size is fixed at creation, so a picture that changes size, say from 512x512 to
    // 1024x512, gets a new chain; otherwise the old one is reused.
    if (it == s.quad_chains.end() || it->second.width != tex->width() || it->second.height != tex->height()) {
      if (it != s.quad_chains.end()) {
        release_swapchain(it->second);
        s.quad_chains.erase(it);
      }
      SwapchainImages chain;
      // A failure drops this layer for this frame only. Nothing is stored, so the next frame tries
      // again.
      if (!make_swapchain(s, tex->width(), tex->height(), chain)) continue;
      s.quad_chains.emplace_back(layer, std::move(chain));
      it = s.quad_chains.end() - 1;
    }
    SwapchainImages& chain = it->second;
    uint32_t index = 0;
    XrSwapchainImageAcquireInfo acquire{XR_TYPE_SWAPCHAIN_IMAGE_ACQUIRE_INFO};
    xrAcquireSwapchainImage(chain.chain, &acquire, &index);
    XrSwapchainImageWaitInfo wait{XR_TYPE_SWAPCHAIN_IMAGE_WAIT_INFO};
    wait.timeout = XR_INFINITE_DURATION;
    xrWaitSwapchainImage(chain.chain, &wait);
    PaintTarget src;
    src.texture = tex.get();
    src.width = tex->width();
    src.height = tex->height();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, painter->target_framebuffer(src));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, chain.fbos[index]);
    // Our pictures keep their first row at the top; swapchain images have it at the bottom.
    const GLenum filter = layer->filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // Running the destination's y from height to 0 flips the picture: in one 256 rows high, source
    // row 0 lands in row 255.
    glBlitFramebuffer(0, 0, chain.width, chain.height, 0, chain.height, chain.width, 0, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    XrSwapchainImageReleaseInfo release{XR_TYPE_SWAPCHAIN_IMAGE_RELEASE_INFO};
    xrReleaseSwapchainImage(chain.chain, &release);
    XrCompositionLayerQuad q{XR_TYPE_COMPOSITION_LAYER_QUAD};
    q.layerFlags = layer->alpha_blend ? XR_COMPOSITION_LAYER_BLEND_TEXTURE_SOURCE_ALPHA_BIT : 0;
    q.space = s.base;
    q.eyeVisibility = XR_EYE_VISIBILITY_BOTH;
    q.subImage.swapchain = chain.chain;
    q.subImage.imageRect = {{0, 0}, {chain.width, chain.height}};
    // The reverse of the eye mapping, from world to tracking space. With origin (10, 0, 0), a
    // layer at (10, 1.5, -2) is submitted at (0, 1.5, -2). to_pose() drops the node's scale, so
    // only layer->size decides how large the quad is.
    q.pose = to_pose(origin.affine_inverse() * layer->get_global_transform());
    q.size = {layer->size.x, layer->size.y};
    quads.push_back(q);
    orders.push_back(layer->sort_order);
  }

  // Layers bottom to top: passthrough, quads behind the scene, the scene, the other quads.
  std::vector<const XrCompositionLayerBaseHeader*> list;
  // Declared outside the block, like projection below, because list holds its address until
  // xrEndFrame has read it.
  XrCompositionLayerPassthroughFB pt{XR_TYPE_COMPOSITION_LAYER_PASSTHROUGH_FB};
  if (s.passthrough_on && s.passthrough_layer) {
    pt.layerHandle = s.passthrough_layer;
    pt.flags = XR_COMPOSITION_LAYER_BLEND_TEXTURE_SOURCE_ALPHA_BIT;
    list.push_back(reinterpret_cast<const XrCompositionLayerBaseHeader*>(&pt));
  }
  std::vector<size_t> order(quads.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices so quads and orders stay in step; being stable, equal orders keep the order of
  // set_quad_layers(). Orders {2, -1, 0, -1} give indices 1, 3, 2, 0: 1 and 3 go behind the scene,
  // 2 and then 0 in front.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return orders[a] < orders[b]; });
  for (size_t i : order) {
    if (orders[i] < 0) list.push_back(reinterpret_cast<const XrCompositionLayerBaseHeader*>(&quads[i]));
  }
  XrCompositionLayerProjection projection{XR_TYPE_COMPOSITION_LAYER_PROJECTION};
  if (views_ok) {
    projection.space = s.base;
    // Blending by alpha lets the passthrough and the quads behind show wherever the scene left its
    // pixels transparent.
    projection.layerFlags = XR_COMPOSITION_LAYER_BLEND_TEXTURE_SOURCE_ALPHA_BIT;
    projection.viewCount = static_cast<uint32_t>(projected.size());
    projection.views = projected.data();
    list.push_back(reinterpret_cast<const XrCompositionLayerBaseHeader*>(&projection));
  }
  for (size_t i : order) {
    if (orders[i] >= 0) list.push_back(reinterpret_cast<const XrCompositionLayerBaseHeader*>(&quads[i]));
  }
  XrFrameEndInfo end{XR_TYPE_FRAME_END_INFO};
  end.displayTime = s.frame.predictedDisplayTime;
  end.environmentBlendMode = s.blend;
  end.layerCount = static_cast<uint32_t>(list.size());
  end.layers = list.data();
  xrEndFrame(s.session, &end);
}

// Either the extension supplies the camera picture as a layer, or the display itself blends by
// alpha.
bool OpenXrBackend::passthrough_supported() const {
  return s_->has(XR_FB_PASSTHROUGH_EXTENSION_NAME) || s_->blend == XR_ENVIRONMENT_BLEND_MODE_ALPHA_BLEND;
}

// Returns whether the requested state was reached. Without the extension the blend mode decides:
// turning on works only with alpha blending, turning off always works.
bool OpenXrBackend::set_passthrough(bool on) {
  State& s = *s_;
  if (!s.has(XR_FB_PASSTHROUGH_EXTENSION_NAME)) {
    s.passthrough_on = on && s.blend == XR_ENVIRONMENT_BLEND_MODE_ALPHA_BLEND;
    return s.passthrough_on == on;
  }
  // The passthrough objects are created the first time they are wanted and then kept; switching
  // off merely pauses them.
  if (on && !s.passthrough) {
    auto create = s.proc<PFN_xrCreatePassthroughFB>("xrCreatePassthroughFB");
    auto create_layer = s.proc<PFN_xrCreatePassthroughLayerFB>("xrCreatePassthroughLayerFB");
    XrPassthroughCreateInfoFB info{XR_TYPE_PASSTHROUGH_CREATE_INFO_FB};
    info.flags = XR_PASSTHROUGH_IS_RUNNING_AT_CREATION_BIT_FB;
    if (!create || XR_FAILED(create(s.session, &info, &s.passthrough))) return false;
    XrPassthroughLayerCreateInfoFB layer{XR_TYPE_PASSTHROUGH_LAYER_CREATE_INFO_FB};
    layer.passthrough = s.passthrough;
    layer.flags = XR_PASSTHROUGH_IS_RUNNING_AT_CREATION_BIT_FB;
    layer.purpose = XR_PASSTHROUGH_LAYER_PURPOSE_RECONSTRUCTION_FB;
    if (!create_layer || XR_FAILED(create_layer(s.session, &layer, &s.passthrough_layer))) return false;
  }
  if (s.passthrough) {
    auto start = s.proc<PFN_xrPassthroughStartFB>("xrPassthroughStartFB");
    auto pause = s.proc<PFN_xrPassthroughPauseFB>("xrPassthroughPauseFB");
    if (on && start) start(s.passthrough);
    if (!on && pause) pause(s.passthrough);
  }
  s.passthrough_on = on;
  return true;
}

// Empty without a session, the extension or its function, which callers can treat as a rate that
// can't be changed.
std::vector<float> OpenXrBackend::refresh_rates() const {
  const State& s = *s_;
  auto list = s.proc<PFN_xrEnumerateDisplayRefreshRatesFB>("xrEnumerateDisplayRefreshRatesFB");
  if (!s.session || !s.has(XR_FB_DISPLAY_REFRESH_RATE_EXTENSION_NAME) || !list) return {};
  uint32_t n = 0;
  list(s.session, 0, &n, nullptr);
  std::vector<float> rates(n);
  list(s.session, n, &n, rates.data());
  return rates;
}

// Accepts only a value the runtime listed, compared exactly, so pass one taken from
// refresh_rates(). Without a session the list is empty and this returns false before the session
// is used.
bool OpenXrBackend::request_refresh_rate(float hz) {
  const auto rates = refresh_rates();
  if (std::find(rates.begin(), rates.end(), hz) == rates.end()) return false;
  auto request = s_->proc<PFN_xrRequestDisplayRefreshRateFB>("xrRequestDisplayRefreshRateFB");
  return request && XR_SUCCEEDED(request(s_->session, hz));
}

XrRoomSupport OpenXrBackend::room_support() const {
  return s_->query_spaces && s_->retrieve_results ? XrRoomSupport::Available : XrRoomSupport::None;
}

// Only sends the request; true means it was accepted, not that anything was found. The answer
// comes through update() as RoomEntitiesReady or RoomNoData. The old entities are dropped at once,
// even if the request is then refused.
bool OpenXrBackend::query_room() {
  State& s = *s_;
  if (room_support() != XrRoomSupport::Available) return false;
  s.entities.clear();
  openxr::SpaceComponentFilterInfo filter{openxr::TYPE_SPACE_COMPONENT_FILTER_INFO, nullptr, openxr::COMPONENT_SEMANTIC_LABELS};
  openxr::SpaceQueryInfo info{openxr::TYPE_SPACE_QUERY_INFO, nullptr, openxr::QUERY_ACTION_LOAD, MAX_ROOM_ENTITIES, 0,
                              reinterpret_cast<const openxr::SpaceFilterInfoBaseHeader*>(&filter), nullptr};
  openxr::AsyncRequestId id = 0;
  return XR_SUCCEEDED(s.query_spaces(s.session, &info, &id));
}

// Asks the system to let the user scan the room. True means the request was accepted; RoomCaptured
// follows from update(), and room_capture_succeeded() then tells how it went.
bool OpenXrBackend::request_room_capture() {
  State& s = *s_;
  if (!s.scene_capture) return false;
  openxr::SceneCaptureRequestInfo info{openxr::TYPE_SCENE_CAPTURE_REQUEST_INFO, nullptr, 0, nullptr};
  openxr::AsyncRequestId id = 0;
  return XR_SUCCEEDED(s.scene_capture(s.session, &info, &id));
}

// False until a first capture succeeds, and during a new request still the result of the last one,
// so read it after RoomCaptured.
bool OpenXrBackend::room_capture_succeeded() const { return s_->capture_ok; }

// A reference to the live list: query_room() empties it and update() refills it, so copy what has
// to last beyond those calls.
const std::vector<XrRoomEntity>& OpenXrBackend::room_entities() const { return s_->entities; }

}  // namespace eng
