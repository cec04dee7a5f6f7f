/**
 * The text shown for an error: its code's translation when there is one, else the
 * text of its type, else its own message.
 */
import { hasTranslation, translate } from "../i18n/i18n";
import { textField } from "./error-fields";

function firstTranslated(keys: readonly (string | undefined)[]): string | undefined {
  const key = keys.find((candidate) => candidate !== undefined && hasTranslation(candidate));
  return key === undefined ? undefined : translate(key);
}

export function errorMessage(error: unknown): string {
  const message = textField(error, "message");
  const type = textField(error, "type");
  const code = textField(error, "code");

  if (message?.startsWith("ERR_") && hasTranslation(`error.${message}`)) {
    return translate(`error.${message}`);
  }
  const own = message ?? code ?? type;
  const text = firstTranslated([
    own && `error.${own}`,
    type && `error.${type}`,
    type && `error.type.${type}`,
  ]);
  if (text !== undefined) return text;
  return message ?? `An ${(type ?? "unknown").toLowerCase()} error occurred`;
}

/** The translation of one message or code, or the text itself when the catalogue lacks it. */
export function translatedOrSelf(message: string): string {
  return hasTranslation(`error.${message}`) ? translate(`error.${message}`) : message;
}
