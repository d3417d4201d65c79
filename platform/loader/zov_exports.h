#pragma once
/* The export table of a loadable module.
 *
 * ELF symbols cannot carry the decorated names the system resolves ("_LOG_IN@8",
 * "?SetCanId@@YAHAAH0@Z"), so every loadable module exports one C function,
 * zov_exports, that returns its entry points as pairs of the system's name and the
 * function, ended by an entry whose name is null. The loader looks names up there first.
 *
 * A module declares its table in one place:
 *
 *   ZOV_EXPORT_TABLE(
 *       ZOV_EXPORT("_LOG_IN@8", &log_in),
 *       ZOV_EXPORT("_LOG_OUT@0", &log_out))
 *
 * Modules are built with hidden visibility; ZOV_VISIBLE marks any further symbol that
 * must be found by its plain name. Plain C, so C modules can use it as well. */

#ifdef __cplusplus
extern "C" {
#endif

struct zov_export {
  const char* name; /* the system's export name; null ends the table */
  void* function;
};
typedef struct zov_export zov_export;

typedef const zov_export* (*zov_exports_function)(void);

#ifdef __cplusplus
}
#endif

#define ZOV_EXPORTS_SYMBOL "zov_exports"

/* The most entries a loader walks: a table without its end entry cannot be detected. */
#define ZOV_EXPORTS_MAX 4096

#define ZOV_VISIBLE __attribute__((visibility("default")))

#ifdef __cplusplus
#define ZOV_EXTERN_C extern "C"
#else
#define ZOV_EXTERN_C
#endif

/* One entry: the system's name and the function. */
#define ZOV_EXPORT(name, function) {(name), (void*)(function)}

/* Defines zov_exports() returning the given entries followed by the end entry. */
#define ZOV_EXPORT_TABLE(...)                                                   \
  ZOV_EXTERN_C ZOV_VISIBLE const zov_export* zov_exports(void) {                \
    static const zov_export zov_export_table[] = {__VA_ARGS__, {0, 0}};         \
    return zov_export_table;                                                    \
  }
