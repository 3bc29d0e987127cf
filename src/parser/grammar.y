/* Placeholder grammar until the statement grammar lands. */
%{
int yylex();
void yyerror(const char *);
%}
%define api.prefix {qb}
%%
file: %empty ;
%%
