/**
 * What a form's stacked error box shows for an error: a title and one line per
 * problem, or nothing for server faults (the internal-error notice covers those).
 */
import { hasTranslation, translate } from "../i18n/i18n";
import { isInternalErrorType } from "./boltwise-error";
import { asRecord } from "./error-fields";
import { errorMessage, translatedOrSelf } from "./error-message";

export interface ErrorStackLine {
  /** Shown in bold before the text, when the problem belongs to a field. */
  field?: string;
  text: string;
}

export interface ErrorStackContent {
  title: string;
  /** Validation problems are a bullet list; other errors are plain lines. */
  bulleted: boolean;
  lines: ErrorStackLine[];
}

/** A schema library's issue: a message and the path of the field it is about. */
function isIssue(value: unknown): boolean {
  const record = asRecord(value);
  return (
    record !== undefined && typeof record["message"] === "string" && Array.isArray(record["path"])
  );
}

function issueList(error: unknown): unknown[] | undefined {
  if (Array.isArray(error)) return error.every(isIssue) ? error : undefined;
  const record = asRecord(error);
  if (!record) return undefined;
  const issues = record["issues"];
  if (Array.isArray(issues)) return issues;
  const details = record["details"];
  if (Array.isArray(details) && details.length > 0 && details.every(isIssue)) return details;
  return undefined;
}

function typeTitle(type: unknown): string {
  const key = `error.type.${typeof type === "string" ? type : "VALIDATION"}`;
  return translate(hasTranslation(key) ? key : "error.type.UNKNOWN");
}

function fieldLine(item: unknown): ErrorStackLine | undefined {
  const record = asRecord(item);
  if (!record || typeof record["message"] !== "string") return undefined;
  const text = translatedOrSelf(record["message"]);
  return typeof record["field"] === "string" && record["field"] !== ""
    ? { field: record["field"], text }
    : { text };
}

export function errorStackContent(error: unknown): ErrorStackContent | null {
  if (error === null || error === undefined) return null;
  const record = asRecord(error);

  const issues = issueList(error);
  if (issues) {
    return {
      title: typeTitle(Array.isArray(error) ? undefined : record?.["type"]),
      bulleted: true,
      lines: issues.map((issue) => {
        const message = asRecord(issue)?.["message"];
        return { text: typeof message === "string" ? translatedOrSelf(message) : String(issue) };
      }),
    };
  }

  const type = record?.["type"];
  if (!record || typeof record["message"] !== "string" || typeof type !== "string") return null;
  if (isInternalErrorType(type)) return null;

  const details = record["details"];
  const fieldLines = Array.isArray(details)
    ? details.map(fieldLine).filter((line): line is ErrorStackLine => line !== undefined)
    : [];
  return {
    title: typeTitle(type),
    bulleted: false,
    lines: fieldLines.length > 0 ? fieldLines : [{ text: errorMessage(error) }],
  };
}
