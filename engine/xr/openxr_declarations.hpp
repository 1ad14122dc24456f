/*
 * Gives constants, structs and function pointer types for OpenXR calls that find spaces in the
 * room, read their labels and bounds, and ask for a room capture. A query is asynchronous:
 * PfnQuerySpaces hands back a request id, events carrying that id announce results and completion,
 * and PfnRetrieveSpaceQueryResults copies the results into the caller's array. The spaces found
 * there are the input of the label and bounding box calls. The structs cross a C interface, so the
 * order and width of their fields must not change.
 */
#pragma once
// Declarations the loader's headers lack: the headset vendor's spatial-entity, query, scene and
// scene-capture extensions, as their registry defines them. Used only when the runtime lists
// the extension (OpenXrBackend checks), reached through xrGetInstanceProcAddr.
#include <openxr/openxr.h>

#include <cstdint>

namespace eng::openxr {

inline constexpr const char* SPATIAL_ENTITY_EXTENSION = "XR_FB_spatial_entity";
inline constexpr const char* SPATIAL_ENTITY_QUERY_EXTENSION = "XR_FB_spatial_entity_query";
inline constexpr const char* SCENE_EXTENSION = "XR_FB_scene";
inline constexpr const char* SCENE_CAPTURE_EXTENSION = "XR_FB_scene_capture";

using AsyncRequestId = uint64_t;

// The casts let values that the header's enum does not name go into an XrStructureType field.
inline constexpr XrStructureType TYPE_SPACE_QUERY_INFO = static_cast<XrStructureType>(1000156001);
inline constexpr XrStructureType TYPE_SPACE_QUERY_RESULTS = static_cast<XrStructureType>(1000156002);
inline constexpr XrStructureType TYPE_SPACE_COMPONENT_FILTER_INFO = static_cast<XrStructureType>(1000156052);
inline constexpr XrStructureType TYPE_EVENT_SPACE_QUERY_RESULTS_AVAILABLE = static_cast<XrStructureType>(1000156103);
inline constexpr XrStructureType TYPE_EVENT_SPACE_QUERY_COMPLETE = static_cast<XrStructureType>(1000156104);
inline constexpr XrStructureType TYPE_SEMANTIC_LABELS = static_cast<XrStructureType>(1000175000);
inline constexpr XrStructureType TYPE_EVENT_SCENE_CAPTURE_COMPLETE = static_cast<XrStructureType>(1000198001);
inline constexpr XrStructureType TYPE_SCENE_CAPTURE_REQUEST_INFO = static_cast<XrStructureType>(1000198050);

inline constexpr uint32_t COMPONENT_BOUNDED_2D = 3;
inline constexpr uint32_t COMPONENT_BOUNDED_3D = 4;
inline constexpr uint32_t COMPONENT_SEMANTIC_LABELS = 5;
inline constexpr uint32_t QUERY_ACTION_LOAD = 0;

struct Uuid {
  uint8_t data[16];
};

// Shared beginning of the filter structs. SpaceComponentFilterInfo starts with the same two
// fields, so its address can be cast to this type for SpaceQueryInfo, and type tells the runtime
// which struct it really is.
struct SpaceFilterInfoBaseHeader {
  XrStructureType type;
  const void* next;
};

struct SpaceComponentFilterInfo {
  XrStructureType type;
  const void* next;
  uint32_t componentType;
};

struct SpaceQueryInfo {
  XrStructureType type;
  const void* next;
  uint32_t queryAction;
  uint32_t maxResultCount;
  XrDuration timeout;
  const SpaceFilterInfoBaseHeader* filter;
  const SpaceFilterInfoBaseHeader* excludeFilter;
};

struct SpaceQueryResult {
  XrSpace space;
  Uuid uuid;
};

// Filled in OpenXR's two-call manner: with a capacity of 0 the runtime only reports the count,
// then a second call fills an array of that size owned by the caller.
struct SpaceQueryResults {
  XrStructureType type;
  void* next;
  uint32_t resultCapacityInput;
  uint32_t resultCountOutput;
  SpaceQueryResult* results;
};

struct EventSpaceQueryResultsAvailable {
  XrStructureType type;
  const void* next;
  AsyncRequestId requestId;
};

// result is the outcome of the query itself; the return value of PfnQuerySpaces only says whether
// the request was accepted.
struct EventSpaceQueryComplete {
  XrStructureType type;
  const void* next;
  AsyncRequestId requestId;
  XrResult result;
};

struct SemanticLabels {
  XrStructureType type;
  const void* next;
  uint32_t bufferCapacityInput;
  uint32_t bufferCountOutput;
  char* buffer;
};

struct Rect3D {
  XrVector3f offset;
  XrVector3f extent;  // width, height, depth
};

struct SceneCaptureRequestInfo {
  XrStructureType type;
  const void* next;
  uint32_t requestByteCount;
  const char* request;
};

struct EventSceneCaptureComplete {
  XrStructureType type;
  const void* next;
  AsyncRequestId requestId;
  XrResult result;
};

using PfnQuerySpaces = XrResult(XRAPI_PTR*)(XrSession, const SpaceQueryInfo*, AsyncRequestId*);
using PfnRetrieveSpaceQueryResults = XrResult(XRAPI_PTR*)(XrSession, AsyncRequestId, SpaceQueryResults*);
using PfnGetSpaceSemanticLabels = XrResult(XRAPI_PTR*)(XrSession, XrSpace, SemanticLabels*);
using PfnGetSpaceBoundingBox3D = XrResult(XRAPI_PTR*)(XrSession, XrSpace, Rect3D*);
using PfnGetSpaceBoundingBox2D = XrResult(XRAPI_PTR*)(XrSession, XrSpace, XrRect2Df*);
using PfnRequestSceneCapture = XrResult(XRAPI_PTR*)(XrSession, const SceneCaptureRequestInfo*, AsyncRequestId*);

}  // namespace eng::openxr
