#pragma once
/* The resources of a language library: a loadable module named application name + "_L_" +
 * language ("Halvane_L_ENG.so") that exports, through its zov_exports table, one entry
 * ZOV_LANGUAGE_RESOURCES_EXPORT returning a zov_language_resources record.
 *
 * The record begins with its own size and a format number, so later formats can append
 * further tables (menus, dialog texts) that older readers ignore. Texts are UTF-8. Plain C,
 * so the generated modules need nothing else. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZOV_LANGUAGE_RESOURCES_EXPORT "ZOV_LANGUAGE_RESOURCES"
#define ZOV_LANGUAGE_RESOURCES_FORMAT 1u

typedef struct zov_language_string {
  uint32_t id;      /* the string's number, 1..65535 */
  const char* text; /* UTF-8, ended by a zero byte */
} zov_language_string;

typedef struct zov_language_resources {
  uint32_t size;   /* sizeof the record as the module was built */
  uint32_t format; /* ZOV_LANGUAGE_RESOURCES_FORMAT */
  uint32_t string_count;
  const zov_language_string* strings;
} zov_language_resources;

typedef const zov_language_resources* (*zov_language_resources_function)(void);

#ifdef __cplusplus
}
#endif
